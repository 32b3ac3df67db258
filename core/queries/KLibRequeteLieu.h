#pragma once
// The query class of table Lieux: loading and saving one place, the lookup of an existing
// place by its texts, creation and deletion of places, use counts, completion lists of
// departments, regions and countries, and the variant groups (places declared to be other
// forms or former names of one place, its head); the merge of places, the place keys, the
// renaming of former French regions and the completion of subdivision titles are defined in
// KLibRequeteLieuFusion.cpp.
//
// Variant groups: XrefRattachementLieu is NULL outside any group, the head's own CodeID for
// the head, the head's CodeID for each variant. An operation that would leave a group with a
// single member dissolves it, and no operation leaves members pointing to a place that is not
// the head of their group.
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.

#include <map>
#include <string>
#include <vector>

#include "model/KLibLieuQueries.h"
#include "queries/KLibRequete.h"

class KLibImportExportCallback;
class KLibLieu;

class KLibRequeteLieu : public KLibRequete, public KLibLieuQueries {
 public:
  explicit KLibRequeteLieu(bool forwardException);
  KLibRequeteLieu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLieu() override;

  // ---- Records ----
  // Every column of the row of the record's CodeID; nothing when there is no row.
  void Load(KLibLieu& lieu) override;
  // CodeID, the ten texts, the coordinates and the modification date only.
  void LoadLieu(KLibLieu& lieu) override;
  // An empty town becomes "?" (town and upper-case town, in the record too); the row is
  // updated when it exists, else inserted and the record takes the new CodeID. The variant
  // link, case flag, note and creation date of a record loaded by LoadLieu keep their stored
  // values unless the record was given new ones. False when the write failed (the CodeID is
  // then unchanged).
  [[nodiscard]] bool Save(KLibLieu& lieu) override;

  // ---- Lookup and creation ----
  // The id of a place whose five texts equal the record's, letter case ignored but accents
  // kept (the record's town becomes "?" when empty and its upper-case forms are filled).
  // 0 when none.
  int FindLieu(KLibLieu& lieu);
  // FindLieu; when 0, the record is saved (KLibLieu::Save) and its CodeID returned.
  [[nodiscard]] int FindOrCreateLieu(KLibLieu& lieu);
  // A new empty place (town "?"); its id, 0 on failure.
  [[nodiscard]] int CreateLieu() override;

  // ---- Use ----
  bool IsLieuUtilise(int codeId) override;
  // Number of events of the place; -1 after a handled error.
  int CountEvenements(int codeId);
  void GetLieuxNonUtilises(std::vector<int>& ids);
  void DeleteLieuxNonUtilises();
  // Deletes the place. Its variant group is dissolved when the place is its head or when the
  // group has 2 members. Its events lose their place (and with it their subdivision of this
  // place) and its subdivisions are deleted, so that nothing is left pointing to it. False when
  // a statement failed.
  [[nodiscard]] bool DeleteLieu(int codeId);
  // The first used place among ids (by upper-case town), 0 when none.
  int GetLieuUtilise(const std::vector<int>& ids);
  // Returns the first used place of ids and deletes nothing; otherwise deletes them all in one
  // transaction and returns 0 (also when the transaction failed and was rolled back).
  int RemoveLieux(const std::vector<int>& ids);

  // ---- Completion of the place fields ----
  // The departments (regions, countries) of the file that begin with the typed text
  // (comparison forms), each written as the place displays it, without duplicates.
  // Statement failures reach the caller.
  void GetDepartementsOfLieux(std::vector<std::string>& out, const std::string& typed);
  void GetRegionsOfLieux(std::vector<std::string>& out, const std::string& typed);
  void GetPaysOfLieux(std::vector<std::string>& out, const std::string& typed);
  // The reference gazetteer's values for the typed text, completed with those of the file,
  // in ascending byte order.
  void GetCompletionDepartements(std::vector<std::string>& out, const std::string& typed);
  void GetCompletionRegions(std::vector<std::string>& out, const std::string& typed);
  void GetCompletionPays(std::vector<std::string>& out, const std::string& typed);

  // ---- Variant groups ----
  // Heads of groups.
  void GetVariantesPrincipales(std::vector<int>& ids);
  // Every place that is not a head.
  void GetNonVariantesPrincipales(std::vector<int>& ids);
  // The members of the head's group ordered by upper-case town, the head left out when asked.
  void GetVariantes(std::vector<int>& ids, int xrefPrincipal, bool excludeHead);
  // The place joins the head's group (head 0: the place heads a group of its own).
  [[nodiscard]] bool AddVariante(int codeId, int xrefPrincipal);
  // The place leaves the head's group; a group left with one member is dissolved. When the
  // place is the head of a larger group, the first remaining member by upper-case town
  // becomes the head of the others.
  [[nodiscard]] bool RemoveVariante(int codeId, int xrefPrincipal);
  // Every member of the head's group leaves it.
  [[nodiscard]] bool RemoveGroupVariantes(int xrefPrincipal);
  // Every group of the file is dissolved.
  [[nodiscard]] bool RemoveAllVariantes();
  // Every member of the old head's group (the old head included) points to the new head.
  [[nodiscard]] bool SelectVariantePrincipale(int xrefAncienPrincipal, int xrefNouveauPrincipal);
  // The first head among ids (by upper-case town), 0 when none.
  int GetLieuPrincipal(const std::vector<int>& ids);

  // ---- Merge of places (KLibRequeteLieuFusion.cpp) ----
  // Moves everything that refers to place `lieu` onto place `remplacant`, then deletes `lieu`:
  // each subdivision of `lieu` either hands its events to the subdivision of `remplacant` with
  // the same title or moves to `remplacant` (a subdivision left without events is deleted);
  // the events follow; the media links move (a media already linked to `remplacant` is not
  // linked twice). Nothing happens for the same place twice. False when a statement failed
  // (the remaining steps still run).
  [[nodiscard]] bool ReplaceLieu(int lieu, int remplacant);
  // Refuses with the id of a head of a variant group found among ids (nothing changed).
  // Otherwise replaces each place by `remplacant` in one transaction and returns 0; -1 when a
  // statement failed (the transaction is rolled back: nothing of the replacement remains).
  // `remplacant` itself is skipped when listed.
  int ReplaceLieux(const std::vector<int>& ids, int remplacant);

  // ---- Place keys ----
  // The key that identifies a place by its texts: the upper-case forms without diacritics of
  // the town, department, code, region and country, joined by "-".
  static std::string CleLieu(const std::string& ville, const std::string& departement, const std::string& codeLieu,
                             const std::string& region, const std::string& pays);
  // The key of every place of the file to its CodeID (several places with one key: the first
  // read). A failure is logged and the map keeps what was read.
  void GetLieuxParCle(std::map<std::string, int>& lieux);

  // ---- Import of the places of another family file (KLibRequeteLieuFusion.cpp) ----
  // Copies into this file every place of `source` whose key no place here has (heads of
  // variant groups first), with a copy of its note and its media links (a media of the same
  // path here is reused, otherwise the media is copied); a place whose key exists here is
  // taken as that place. Variant groups follow: an imported variant joins the place its
  // source head became here; a place here that matches a variant joins that group when it has
  // none, and an imported head whose namesake here heads a group joins it when nothing else
  // was attached to it. The fraction done goes to the callback (may be null) every 0.1 s of
  // processor time.
  void ImportLieux(KLibDatabaseFiler* source, KLibImportExportCallback* callback);

  // ---- Former French regions ----
  // Number of places whose region has a former name; 0 after a handled error.
  int CountAnciennesRegions();
  // Renames the former regions in one transaction: all renamings or none. The modification
  // dates are not touched. False (logged) when the transaction was rolled back.
  [[nodiscard]] bool UpdateRegions();

  // ---- Completion of subdivision titles ----
  // Both lists emptied; then the distinct titles whose upper-case form begins with the typed
  // text: those of the place (place id above 0), at most `limit` of them, in `titresLieu`,
  // and those of the other places in `autresTitres`, at most limit - (titles of the place) - 1
  // of them (none when the place's titles leave no room). limit <= 0: no limit.
  void GetCompletionSubdivisions(std::vector<std::string>& titresLieu, std::vector<std::string>& autresTitres,
                                 const std::string& saisie, int xrefLieu, int limit);

 private:
  // The shared step of the three completion lists.
  void GetValeursOfLieux(std::vector<std::string>& out, const std::string& typed, const char* column,
                         const char* ucdColumn, int layout);
};
