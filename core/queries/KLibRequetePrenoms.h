#pragma once
// Query class of the first-name dictionary of a family file: table Prenoms (one row per
// distinct first name), the links of persons to their first names (LiensPrenoms, one of them
// marked usual) and the first names of alternate names (LiensAlternateNamesPrenoms).
//
// Variant groups: a head first name has its own CodeID in XrefRattachementPrenom, its members
// have the head's CodeID, a first name outside every group has NULL. The removing and
// deleting operations never leave a group of one first name nor members without their head.
//
// Matching: a text names a stored first name when their search forms (StrToUCD kind 5:
// accent-free upper case, double quotes removed) are equal and their upper-case forms with
// accents are equal: case does not separate two first names, accents do.
//
// Every value reaches SQL as a bound parameter; texts are stored byte for byte. Lists are
// filled (emptied first) or appended to, as each operation says. SQL failures follow the
// policy of KLibRequete.

#include <string>
#include <vector>

#include "model/KLibIndividuEnums.h"
#include "model/KLibPrenomsQueries.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteVariantes.h"

class KLibPrenom;
class KLibLienPrenom;

class KLibRequetePrenoms : public KLibRequete, public KLibPrenomsQueries {
 public:
  KLibRequetePrenoms(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequetePrenoms() override;

  // ---- Looking up and creating ----
  // CodeID of the first name written like text (case ignored, accents counted); 0 when none.
  // Read under the connection's lock.
  int GetPrenomId(const std::string& text) override;
  int GetPrenomId(KLibPrenom* prenom) override;
  // GetPrenomId and Load in one statement: the record (cleared first) takes the row of the
  // stored first name written like text. The CodeID found; 0 when none (record untouched).
  int LoadByText(KLibPrenom* prenom, const std::string& text) override;
  // The CodeID of the record's first name, the record being saved first when the text is not
  // stored (an undetermined sex then taken from the reference first names). When it is stored
  // with sex '?' and the record's sex is known, the stored row takes that sex. 0 when a needed
  // save failed.
  [[nodiscard]] int FindOrCreate(KLibPrenom* prenom) override;
  // Default sex of a first-name text: the stored row's, else the reference first names', else
  // '?'.
  EKLibSexe GetSexeDefaut(const std::string& text);

  // ---- Loading and saving ----
  // Fills the record of its CodeID; no row leaves it as it was.
  void Load(KLibPrenom* prenom) override;
  // The same, columns read by name from "SELECT *".
  void LoadByColumnNames(KLibPrenom* prenom);
  // UPDATE when the CodeID is set and its row exists; otherwise INSERT (an undetermined sex
  // stored as the reference first names' when they know the name; the record keeps '?') and
  // the record takes the new CodeID. False when the write failed (CodeID unchanged).
  [[nodiscard]] bool Save(KLibPrenom* prenom) override;
  void LoadBySearchForms(std::vector<KLibPrenom>& rows, const std::vector<std::string>& keys) override;
  [[nodiscard]] bool InsertPrenoms(const std::vector<KLibPrenom*>& prenoms) override;
  [[nodiscard]] bool SaveSexeDefaut(const std::vector<KLibPrenom*>& prenoms) override;

  // ---- Deleting, replacing, cleaning ----
  bool IsPrenomUsed(int codeId);
  // Deletes an unused first name, dissolving its group when it heads it or when the group has
  // two first names; a first name used by a person is kept (logged). True when deleted.
  [[nodiscard]] bool DeletePrenom(int codeId);
  // Moves every link of old to replacement, deletes old and rewrites the first-names texts of
  // the persons concerned.
  void ReplacePrenom(KLibPrenom* old, KLibPrenom* replacement);
  // Rewrites, in one transaction, the first-names text of every person carrying replacementId,
  // then of every alternate name linked to it (oldText becomes newText as a whole word,
  // parenthesised parts kept).
  void ReplacePrenomInTexts(int replacementId, const std::string& oldText, const std::string& newText);
  // One first-names text rewritten: whole-word occurrences of oldText become newText, the
  // parenthesised parts stay as they were, runs of spaces are reduced.
  static std::string ReplacePrenomInText(const std::string& text, const std::string& oldText,
                                         const std::string& newText);
  // First names used neither by a person nor by an alternate name (filled).
  void GetUnused(std::vector<int>& ids);
  void RemoveUnused();

  // ---- Persons using a first name ----
  // Persons carrying the first name directly or in an alternate name, each once (filled).
  // sortCode 14 surname then first names, 16 birth, 18 death; other codes as 14 without a
  // direction.
  void GetUtilisations(std::vector<int>& out, int codeId, EKLibTriUtilisations sortCode, bool ascending);
  int GetNombreUtilisations(int codeId);

  // ---- Variant groups ----
  void GetVariantesPrincipales(std::vector<int>& ids);     // heads (filled)
  void GetNonVariantesPrincipales(std::vector<int>& ids);  // every first name that is no head (filled)
  void GetVariantesSecondaires(std::vector<int>& ids);     // members of another head (filled)
  // The group of a head, head included, by search form (appended).
  void GetVariantes(std::vector<int>& out, int headId);
  // First names in no group, other than excludedId, whose search form contains that of text
  // (filled; "%" and "_" of the text are taken literally).
  void RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text);
  // codeId joins the group of headId; headId 0 makes codeId the head of its own group.
  void AddVariante(int codeId, int headId);
  // Takes codeId out of the group of headId. A group left with one first name is dissolved.
  // When codeId is the head of a group of three or more, the first of the others by search
  // form becomes the head of those that remain.
  void RemoveVariante(int codeId, int headId);
  void RemoveGroupVariantes(int headId);
  void RemoveAllVariantes();
  // Every first name of the group of oldHeadId (the old head included) points to newHeadId.
  void SelectVariantePrincipale(int oldHeadId, int newHeadId);
  // Every given first name in no group plus every first name sharing a group with one of
  // them, each once, by search form (appended; nothing for an empty list).
  void GetAllVariantesOfPrenoms(std::vector<int>& out, const std::vector<int>& ids);

  // ---- First-name links ----
  void LoadLienPrenom(KLibLienPrenom* lien) override;
  // Inserts a new link; the record takes the new CodeID. False when the insert failed
  // (CodeID unchanged).
  [[nodiscard]] bool InsertLienPrenom(KLibLienPrenom* lien);
  // CodeID 0: InsertLienPrenom; otherwise an upsert of the row of that CodeID.
  [[nodiscard]] bool SaveLienPrenom(KLibLienPrenom* lien) override;
  void GetLiensPrenomsOfIndividu(std::vector<int>& out, int personId);  // link ids (appended)
  void GetPrenomsOfIndividu(std::vector<int>& out, int personId) override;  // first-name ids (appended)
  [[nodiscard]] bool DeleteLiensPrenomsOfIndividu(int personId) override;
  [[nodiscard]] bool InsertLiensPrenoms(int personId, const std::vector<int>& ids,
                                        const std::vector<bool>& usual) override;
  void DeleteLiensOfPrenom(int codeId);
  // The person's usual first name, 0 when none.
  int GetPrenomUsuel(int personId);
  // Marks that link usual (the other links of the person keep their mark).
  void SetPrenomUsuel(int codeId, int personId);
  // CodeID of the link of that first name and person, 0 when none.
  int GetLienPrenomId(int codeId, int personId);

 private:
  // The variant groups of the table, under this object's error policy.
  KLibRequeteVariantes Variantes();
};
