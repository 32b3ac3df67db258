#pragma once
// Query class of the profession dictionary of a family file: table Professions (one row per
// distinct profession name) and the links of persons to professions (LiensProfessionsIndi,
// derived from the person's own profession text Individus.Profession, which may name several
// professions separated by blanks, ",", "/" or parentheses).
//
// Variant groups follow the first names' rules (KLibRequetePrenoms) on
// XrefRattachementProfession. Matching: a name names a stored profession when their search
// forms (StrToUCD kind 0) and their upper-case forms with accents are equal: case does not
// separate two professions, accents do.
//
// The connection keeps the file's professions as a map (search form → name, longest first);
// Save, DeleteProfession and RenameInIndividus empty it (KLibDatabaseFiler::
// ClearFileProfessions) so that it is reloaded at its next use.
//
// Every value reaches SQL as a bound parameter; texts are stored byte for byte. SQL failures
// follow the policy of KLibRequete.

#include <map>
#include <string>
#include <vector>

#include "database/KLibProfessionRecogniser.h"
#include "model/KLibProfessionQueries.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteVariantes.h"

class KLibProfession;

// Whether the text equals its accent-free upper-case form (StrUCD): a capital letter, a digit
// or a punctuation mark counts as upper case; an accented capital such as "É" does not.
bool IsMajuscule(const std::string& text);

class KLibRequeteProfession : public KLibRequete, public KLibProfessionQueries {
 public:
  explicit KLibRequeteProfession(bool forwardException);
  KLibRequeteProfession(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteProfession() override;

  // ---- Looking up and listing ----
  // CodeID of the profession written like the record's name (rows of the record's
  // ProfessionUCD, case ignored, accents counted); 0 when none.
  int GetProfessionId(KLibProfession* profession);
  // The same for a text (its search form StrToUCD(text, 0)).
  int GetProfessionId(const std::string& text);
  // Adds every profession (search form as stored → name); an existing key keeps its name.
  void GetAllProfessions(KLibProfessionMap& dictionary);
  // The person's stored profession text; "" when the person has no row.
  std::string GetProfessionOfIndividu(int personId) override;

  // ---- Loading and saving ----
  // Fills the record of its CodeID (NULL variant head read as 0); no row leaves it as it was.
  void Load(KLibProfession* profession) override;
  // UPDATE when the CodeID is set and its row exists, else INSERT (the record takes the new
  // CodeID); then the connection's profession table is emptied. False when the write failed.
  [[nodiscard]] bool Save(KLibProfession* profession) override;

  // ---- Deleting and cleaning ----
  // Deletes a profession with its person links (the persons' texts are not touched),
  // dissolving its group when it heads it or when the group has two professions. True when
  // deleted.
  [[nodiscard]] bool DeleteProfession(int codeId);
  void DeleteLiensOfProfession(int codeId);
  // Professions linked to no person (filled).
  void GetUnused(std::vector<int>& ids);
  void RemoveUnused();

  // ---- Links and usages ----
  [[nodiscard]] bool AddLienIndividu(int personId, int professionId) override;
  [[nodiscard]] bool AddLiensIndividu(int personId, const std::vector<int>& professionIds) override;
  [[nodiscard]] bool DeleteLiensOfIndividu(int personId) override;
  // The professions linked to the person (appended).
  void GetProfessionsOfIndividu(std::vector<int>& out, int personId) override;
  // Number of links of the profession; 0 on failure.
  int GetNombreUtilisations(int codeId);
  // The persons linked to the profession (appended), sorted as the first names' usages.
  void GetUtilisations(std::vector<int>& out, int codeId, EKLibTriUtilisations sortCode, bool ascending);

  // ---- Variant groups ----
  void GetVariantesPrincipales(std::vector<int>& ids);     // heads (filled)
  void GetNonVariantesPrincipales(std::vector<int>& ids);  // every profession that is no head (filled)
  void GetVariantesSecondaires(std::vector<int>& ids);     // members of another head (filled)
  // The group of a head, head included, by search form (filled).
  void GetVariantes(int headId, std::vector<int>& out);
  // Professions in no group, other than excludedId, whose search form contains that of text
  // (filled; "%" and "_" of the text are taken literally).
  void RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text);
  // codeId joins the group of headId; headId 0 makes codeId the head of its own group.
  void AddVariante(int codeId, int headId);
  // Takes codeId out of the group of headId; a group left with one profession is dissolved;
  // when codeId is the head of a group of three or more, the first of the others by search
  // form becomes the head of those that remain.
  void RemoveVariante(int codeId, int headId);
  void RemoveGroupVariantes(int headId);
  void RemoveAllVariantes();
  void SelectVariantePrincipale(int oldHeadId, int newHeadId);

  // ---- Renaming inside the persons' texts ----
  // After profession got a new name (or another profession was merged into it), rewrites the
  // profession text of every person naming the old or the new name, in one transaction, and
  // rebuilds their links.
  void RenameInIndividus(KLibProfession* profession, const std::string& oldText);
  // Persons whose ProfessionUCD contains either form (filled; an empty form selects nothing).
  void GetIndividusWithProfessions(std::vector<int>& out, const std::string& oldForm, const std::string& newForm);
  // One person's profession text rewritten: the old name becomes the profession's name and
  // every profession of the dictionary named as a whole word is written as the dictionary
  // writes it, each keeping the case of its first letter as typed. The text is returned
  // unchanged when a longer profession containing the old name is named in it, when a name
  // cannot be resolved through the dictionary, or when its search form does not have one
  // character per character of the text.
  std::string ReplaceProfessionInText(const std::string& text, KLibProfession* profession,
                                      const std::string& oldText, KLibProfessionMap& dictionary);

 private:
  // The variant groups of the table, under this object's error policy.
  KLibRequeteVariantes Variantes();
};
