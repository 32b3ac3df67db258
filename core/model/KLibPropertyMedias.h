#pragma once
// Media mix-in: the owner's media are the rows of its media-link table. The mix-in has no
// field of its own; every list is read afresh through the owner's media-link query.

#include <memory>
#include <vector>

#include "model/KLibProperty.h"

class KLibDatabaseFiler;
class KLibLienMediaQueries;

// The owners whose media GetXrefMedias lists. A person answers every kind, a union the kinds
// of unions and union events (its own media, its events, its main events); the events of a
// list are read with private events included.
enum EKLibMediaKind : int {
  eMediaKindOwn = 0,                   // the record itself
  eMediaKindUnions = 1,                // the person's unions with both spouses, or the union itself
  eMediaKindNoms = 2,                  // the person's surnames
  eMediaKindPrenoms = 3,               // the person's first names
  eMediaKindProfessions = 4,           // the person's professions
  eMediaKindLieux = 5,                 // the places of the events of the person and of its unions
  eMediaKindSources = 6,               // the sources cited by those events
  eMediaKindEvenements = 7,            // all the person's events, shared ones included
  eMediaKindEvenementsIndividu = 8,    // its events of person types, shared ones included
  eMediaKindEvenementsPrincipaux = 9,  // its main person events (birth, baptism, death, burial)
  eMediaKindEvenementsUnions = 10,     // every event of the unions
  eMediaKindMariages = 11,             // the main events of the unions
};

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
  virtual void GetXrefMedias(std::vector<int>& out, EKLibMediaKind kind);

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
