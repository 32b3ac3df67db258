#pragma once
// Media mix-in: the owner's media are the rows of its media-link table. The mix-in has no
// field of its own; every list is read afresh through the owner's media-link query.

#include <memory>
#include <vector>

#include "model/KLibProperty.h"

class KLibDatabaseFiler;
class KLibLienMediaQueries;

class KLibPropertyMedias : public virtual KLibProperty {
 public:
  KLibPropertyMedias();
  KLibPropertyMedias(const KLibPropertyMedias& other) = default;
  ~KLibPropertyMedias() override;
  KLibPropertyMedias& operator=(const KLibPropertyMedias&) { return *this; }

  // Nothing to clear.
  virtual void Clear();
  // The media-link query of the owner's kind on connexion (the owner's connection when null).
  // Each record class with media answers its own kind; the default (a record whose kind has no
  // media-link table, such as the citation base) is an empty reference.
  virtual std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr);
  // The owner's media of one kind; the default leaves out unchanged (persons and unions
  // override it).
  virtual void GetXrefMedias(std::vector<int>& out, int kind);

  // The owner's media ordered by file name (upper-case accent-free form), then CodeID; empty
  // for an owner without CodeID.
  void GetMedias(std::vector<int>& out);
  // The same, private media only.
  void GetMediasPrives(std::vector<int>& out);
  int GetNbMedias();
  bool HasMedias();
  int GetNbMediasPrives();
  bool HasMediaPrive();
  // The media of the owner's link marked main, else of its link of lowest Ordre; 0 without
  // links.
  int GetMediaPrincipal();

 private:
  // The owner's media, all or private only.
  void ListMedias(std::vector<int>& out, bool privateOnly);
};
