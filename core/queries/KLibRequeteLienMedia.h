#pragma once
// The query class behind the ten media link tables (one per kind of owner: persons, unions,
// events, surnames, first names, professions, places, sources, event citations, person
// citations). Every statement is written once here; the table name and the owner column come
// from the subclass of the owner kind, which also makes the link records of its kind.
//
// A link row ties one media (XrefMedia) to one owner (the owner column) with the media's
// position among the owner's media (Ordre) and whether it is the owner's main media
// (MediaPrincipal). An owner without a marked link gets its first image by Ordre as main media
// when a link is deleted or when the strict main media is asked for.
//
// Table and column names are program constants (quoted identifiers); every value is bound.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibLienMediaQueries.h"
#include "queries/KLibRequeteMedia.h"

class KLibLienMedia;

class KLibRequeteLienMedia : public KLibRequeteMedia, public KLibLienMediaQueries {
 public:
  explicit KLibRequeteLienMedia(bool forwardException);
  KLibRequeteLienMedia(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienMedia() override;

  // ---- The owner kind ----
  virtual std::string GetTableName() const = 0;
  virtual std::string GetOwnerColumn() const = 0;
  // NewLien (KLibLienMediaQueries): each subclass makes the link records of its kind.
  // A new query object of the same class and connection, rethrow flag off.
  [[nodiscard]] virtual std::unique_ptr<KLibRequeteLienMedia> NewRequete() const = 0;

  // ---- One link ----
  // Fills the record from the row of its CodeID; nothing changes when there is none.
  void Load(KLibLienMedia& lien) override;
  // Updates the row, or inserts one (under the record's CodeID when not 0) and gives the
  // record the new CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibLienMedia& lien) override;
  // Deletes the row, then gives its owner a main media when it has none left.
  [[nodiscard]] bool Delete(int codeId) override;
  [[nodiscard]] bool DeleteLiensOfOwner(int xrefOwner);
  // The link of that media and owner; 0 when none.
  int GetLien(int xrefMedia, int xrefOwner) override;

  // ---- Lists ----
  // Appends the loaded links of the media (the list is not emptied).
  void GetLiensOfMedia(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int xrefMedia);
  // The owner's link ids whose media exists, private media only with includePrivate; byOrdre:
  // Ordre, dated first, date, file name; else dated first, date, link creation.
  void GetLiens(std::vector<int>& ids, int xrefOwner, bool includePrivate, bool byOrdre) override;
  // The links of GetLiens, loaded.
  void GetMedias(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int xrefOwner, bool includePrivate,
                 bool byOrdre);
  // GetMedias of each owner, appended in owner order.
  void AppendMediasOfOwners(std::vector<std::shared_ptr<KLibLienMedia>>& liens, const std::vector<int>& owners,
                            bool includePrivate, bool byOrdre);
  // GetMediasOfOwners of the one owner; owner 0 gives an empty list.
  void GetMediasOfOwner(std::vector<int>& ids, int xrefOwner, bool privateOnly, EKLibTriMedias sortMode) override;
  // The media ids of the owners, owner by owner in list order; privateOnly keeps private media
  // only, in the order of sortMode. Any number of owners.
  void GetMediasOfOwners(std::vector<int>& ids, const std::vector<int>& owners, bool privateOnly,
                         EKLibTriMedias sortMode) override;
  bool HasLiens(int xrefOwner);
  // The owner's largest Ordre (0 without links); -1 on failure.
  int GetMaxOrdre(int xrefOwner);
  int GetNextOrdre(int xrefOwner);

  // ---- Order and main media ----
  [[nodiscard]] bool SetOrdre(int codeId, int ordre);
  // Ordre 0, 1, 2 ... in list order.
  [[nodiscard]] bool SetOrdres(const std::vector<int>& ids);
  [[nodiscard]] bool ResetOrdres(const std::vector<int>& ids);
  // When no link of the owner is marked main, marks its first image by Ordre.
  void CheckMediaPrincipal(int xrefOwner);
  // Clears the owner's marks, then marks the link of that media (none when it is not linked).
  [[nodiscard]] bool SetMediaPrincipal(int xrefMedia, int xrefOwner);
  // The marked media, else the media of the lowest Ordre; 0 without links. Writes nothing.
  int GetMediaPrincipal(int xrefOwner) override;
  // CheckMediaPrincipal, then the marked media; 0 when none.
  int GetMediaPrincipalStrict(int xrefOwner);
  // The position of the strict main media in the owner's list by Ordre; -1 for an owner
  // without media, 0 when the main media is not in the list.
  int GetIndexMediaPrincipal(int xrefOwner);

 protected:
  // The quoted table and owner column.
  std::string Table() const;
  std::string Owner() const;
};
