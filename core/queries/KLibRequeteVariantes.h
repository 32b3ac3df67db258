#pragma once
// Variant groups of a table of words (first names, professions, surnames): rows declared to be
// other forms of one row, the head. The group column is NULL outside any group, the head's own
// CodeID for the head and the head's CodeID for each variant. The query classes of first names
// and professions hand their variant operations to this one (the surnames' class only the
// dissolving of a group before a delete), built with their table and column names (program
// constants, written as quoted identifiers) and their error policy.

#include <string>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "queries/KLibRequete.h"

// Orders of the lists of persons using a word (first name, profession): the codes of the
// person list's columns.
enum EKLibTriUtilisations : int {
  eTriUtilisationsNom = 14,        // surname, then first names
  eTriUtilisationsNaissance = 16,  // birth date
  eTriUtilisationsDeces = 18,      // death date
};

class KLibRequeteVariantes : public KLibRequete {
 public:
  KLibRequeteVariantes(KLibDatabaseFiler* connexion, bool forwardException, const char* table,
                       const char* groupColumn, const char* ucdColumn, TypeUCD normalisation);

  void GetVariantesPrincipales(std::vector<int>& ids);     // heads (filled)
  void GetNonVariantesPrincipales(std::vector<int>& ids);  // every row that is no head (filled)
  void GetVariantesSecondaires(std::vector<int>& ids);     // members of another head (filled)
  // Appends the members of headId's group (the head included) by search form.
  void GetVariantes(std::vector<int>& out, int headId);
  // Rows outside any group but excludedId whose search form contains that of text (filled).
  void RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text);
  // codeId joins headId's group; with headId 0 it heads a group of its own.
  void AddVariante(int codeId, int headId);
  // codeId leaves headId's group; a group left with one row is dissolved, and a head leaving a
  // group of three or more hands it to the first of the others by search form.
  void RemoveVariante(int codeId, int headId);
  void RemoveGroupVariantes(int headId);
  void RemoveAllVariantes();
  // The group of oldHeadId is headed by newHeadId (modification dates set).
  void SelectVariantePrincipale(int oldHeadId, int newHeadId);

  // Before codeId is deleted: its group is dissolved when it heads it or when the group has
  // two rows (no group is left with one row or without its head). Raises SQLiteException: the
  // caller runs it inside a guard of its own, which decides whether a failure stops the delete.
  void DissolveGroupOf(int codeId);

  // The ORDER BY clause of the lists of persons using a word, in the given direction; other
  // codes give surname then first names without a direction.
  static std::string UsagesOrderBy(EKLibTriUtilisations sortCode, bool ascending);
  // Steps rows of (CodeID, word, ...) to the first whose word is written like text: their
  // upper-case forms are equal, so that case does not separate two words and accents do.
  // False when no row is. Raises SQLiteException as KLibRequeteRows::Next does.
  static bool NextWrittenLike(KLibRequeteRows& rows, const std::string& text);

 private:
  // "UPDATE/SELECT ..." with {T}, {G} and {U} replaced by the quoted table, group and search columns.
  std::string Sql(const std::string& pattern) const;
  void ReadIds(const std::string& pattern, std::vector<int>& ids);

  std::string mTable;
  std::string mGroupColumn;
  std::string mUcdColumn;
  TypeUCD mNormalisation;
};
