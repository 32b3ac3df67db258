#pragma once
// The query class of table Lieux: loading and saving one place, the lookup of an existing
// place by its texts, creation and deletion of places, use counts, completion lists of
// departments, regions and countries, and the variant groups (places declared to be other
// forms or former names of one place, its head).
//
// Variant groups: XrefRattachementLieu is NULL outside any group, the head's own CodeID for
// the head, the head's CodeID for each variant. An operation that would leave a group with a
// single member dissolves it, and no operation leaves members pointing to a place that is not
// the head of their group.
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.

#include <string>
#include <vector>

#include "queries/KLibRequete.h"

class KLibLieu;

class KLibRequeteLieu : public KLibRequete {
 public:
  explicit KLibRequeteLieu(bool forwardException);
  KLibRequeteLieu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLieu() override;

  // ---- Records ----
  // Every column of the row of the record's CodeID; nothing when there is no row.
  void Load(KLibLieu& lieu);
  // CodeID, the ten texts, the coordinates and the modification date only.
  void LoadLieu(KLibLieu& lieu);
  // An empty town becomes "?" (town and upper-case town, in the record too); the row is
  // updated when it exists, else inserted and the record takes the new CodeID. The variant
  // link, case flag, note and creation date of a record loaded by LoadLieu keep their stored
  // values unless the record was given new ones. False when the write failed (the CodeID is
  // then unchanged).
  bool Save(KLibLieu& lieu);

  // ---- Lookup and creation ----
  // The id of a place whose five texts equal the record's, letter case ignored but accents
  // kept (the record's town becomes "?" when empty and its upper-case forms are filled).
  // 0 when none.
  int FindLieu(KLibLieu& lieu);
  // FindLieu; when 0, the record is saved (KLibLieu::Save) and its CodeID returned.
  int FindOrCreateLieu(KLibLieu& lieu);
  // A new empty place (town "?"); its id, 0 on failure.
  int CreateLieu();

  // ---- Use ----
  bool IsLieuUtilise(int codeId);
  // Number of events of the place; -1 after a handled error.
  int CountEvenements(int codeId);
  void GetLieuxNonUtilises(std::vector<int>& ids);
  void DeleteLieuxNonUtilises();
  // Deletes the place. Its variant group is dissolved when the place is its head or when the
  // group has 2 members. Events and subdivisions of the place are not touched. False when the
  // delete failed.
  bool DeleteLieu(int codeId);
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
  bool AddVariante(int codeId, int xrefPrincipal);
  // The place leaves the head's group; a group left with one member is dissolved. When the
  // place is the head of a larger group, the first remaining member by upper-case town
  // becomes the head of the others.
  bool RemoveVariante(int codeId, int xrefPrincipal);
  // Every member of the head's group leaves it.
  bool RemoveGroupVariantes(int xrefPrincipal);
  // Every group of the file is dissolved.
  bool RemoveAllVariantes();
  // Every member of the old head's group (the old head included) points to the new head.
  bool SelectVariantePrincipale(int xrefAncienPrincipal, int xrefNouveauPrincipal);
  // The first head among ids (by upper-case town), 0 when none.
  int GetLieuPrincipal(const std::vector<int>& ids);

 private:
  // The shared step of the three completion lists.
  void GetValeursOfLieux(std::vector<std::string>& out, const std::string& typed, const char* column,
                         const char* ucdColumn, int layout);
};
