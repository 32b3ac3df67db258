#pragma once
// Query class of table Noms, the dictionary of the surnames of one family file.
//
// Every distinct surname is one row; persons reach their surnames through LiensIndividuNom and
// alternate names through LiensAlternateNameNom. Two surnames are one and the same when they
// have the same sort key NomTri (KLibNom::ComputeNomTri): the upper-case forms of the name
// without its particle, then the particle ("de ", "van der ", ...). Operations that create
// surnames look the key up first and reuse the row that has it.
//
// Every value reaches SQL as a bound parameter; texts are stored byte for byte. SQL failures
// follow the policy of KLibRequete (rethrown with the flag, else logged under
// "KompexSQLiteException" and the operation returns what it has).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibNomQueries.h"
#include "queries/KLibRequete.h"

class KLibImportExportCallback;
class KLibNom;
class KLibNote;

class KLibRequeteNom : public KLibRequete, public KLibNomQueries {
 public:
  explicit KLibRequeteNom(bool forwardException = false);
  KLibRequeteNom(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteNom() override;

  // ---- Records ----
  // Reads the row of the record's CodeID (the statement kept in the connection's cache). No
  // row leaves the record as it was.
  void Load(KLibNom& nom) override;
  // The same result, the columns read by name from "SELECT *".
  void LoadAllColumns(KLibNom& nom);
  // Writes Nom, NomTri, NomUCD, UppercaseByUser, XrefRattachementNom and XrefNote (NULL for 0)
  // and the dates: UPDATE when the CodeID is set and its row exists, else INSERT, the record
  // then taking the new CodeID. False when the write failed (the CodeID is then unchanged).
  // The caller (KLibNom::Save) has recomputed Nom, NomTri and NomUCD.
  [[nodiscard]] bool Save(KLibNom& nom) override;

  // ---- Finding surnames ----
  // CodeID of the first row whose NomTri is key; 0 when none or on failure.
  int FindNomTri(const std::string& key);
  // The stored surname that the record denotes: KLibNom::ControleNom on the record (kept),
  // then its sort key; when no row has it and the key ends with a space, the key without its
  // last character. 0 when none.
  int FindNom(KLibNom& nom) override;
  // ControleNom, then FindNom; a found row is read into the record (by the same statement that
  // finds it) and its id returned, nothing saved; otherwise the record is saved (KLibNom::Save)
  // and its new CodeID returned (0 when the save failed).
  [[nodiscard]] int CheckAndSave(KLibNom& nom) override;

  // ---- Deleting and replacing ----
  // Deletes one surname, dissolving its variant group when it heads it or when the group has
  // two surnames; records the last update time. The links of persons and alternate names are
  // not touched. The first failing statement ends the operation (nothing deleted after it).
  // True when the surname was deleted (or had no row).
  [[nodiscard]] bool Delete(int codeId);
  // Moves every person and alternate-name link of from to to, deletes from and refreshes the
  // persons of to. When moving the links fails, from is kept.
  [[nodiscard]] bool ReplaceNom(KLibNom& from, KLibNom& to);
  // Every person bearing the surname, directly or in an alternate name, has its surname
  // columns (Noms, NomsUCD, NomTri) rewritten from its surname links.
  void UpdateIndividusOfNom(KLibNom& nom) override;
  // Every surname whose stored NomTri differs from its computed key is saved again.
  void UpdateAllNomTri();

  // ---- Persons of surnames ----
  // Distinct persons bearing the surname directly or through an alternate name; 0 on failure.
  int CountIndividusOfNom(int codeId);
  // Distinct persons bearing the surname (out emptied first); with sexe other than 63 only the
  // persons of that sex or of sex 63; withAlternateNames adds the bearers through alternate
  // names.
  void GetIndividusOfNom(int codeId, std::vector<int>& out, int sexe, bool withAlternateNames);
  // XrefIndividu of every link to one of the surnames (a person listed once per link).
  std::vector<int> GetIndividusOfNoms(const std::vector<int>& ids);
  // Distinct persons linked to a surname whose NomTri is not less than from and whose first
  // character of NomTri is not greater than to, in ascending person id.
  void GetIndividusOfInitiales(std::vector<int>& out, const std::string& from, const std::string& to);
  // The surname borne by most of the persons (of the whole file for an empty list) and that
  // count; (0, 0) when there is none.
  std::pair<int, int> GetNomPlusFrequent(const std::vector<int>& persons);
  // The surnames that no person and no alternate name uses (out emptied first).
  void GetNomsOrphelins(std::vector<int>& out);
  // Delete of each orphan surname.
  void DeleteUnused();

  // ---- Particles ----
  // A copy of the particle table (43 entries: 23 particles, then 20 numeric prefixes).
  static std::vector<std::string> GetParticules();
  // The particle table itself (built once, never changed).
  static const std::vector<std::string>& ParticuleTable();
  // The same table, for the surname records (which reach this class through KLibNomQueries).
  const std::vector<std::string>& GetParticuleTable() override { return ParticuleTable(); }
  // Stores the list joined by "," under the key "Particules" of Informations. The sort key
  // never reads it.
  [[nodiscard]] bool SaveParticules(const std::vector<std::string>& particules);

  // ---- Surname lists in one text ----
  // The surnames of a text separated by "/" (empty pieces dropped), each in its display form
  // (KLibNom::StrNomAffiche with the given flag), joined by " / " or " ".
  static std::string StrNomsFormat(const std::string& text, bool withSlash, KLibDatabaseFiler* connexion,
                                   bool upperCaseByUser);
  // Number of surnames of a text (0 for none).
  static int CountNoms(const std::string& text, KLibDatabaseFiler* connexion);

  // ---- Variant groups (KLibRequeteNomVariantes.cpp) ----
  // XrefRattachementNom: NULL no group; the row's own CodeID: the head of a group (the group's
  // main form and identifier); another CodeID: a member of that head's group. Lists are emptied
  // first. The heads; every surname that heads no group; the members that are not heads.
  void GetTetesVariantes(std::vector<int>& out);
  void GetNomsNonTetes(std::vector<int>& out);
  void GetMembresVariantes(std::vector<int>& out);
  // The whole group of the head, head included, by NomTri.
  void GetVariantes(std::vector<int>& out, int tete);
  // The surnames in no group, other than exclu, whose NomUCD contains the comparison form of
  // text (its LIKE wildcards taken literally), by NomTri.
  void RechercheNoVariante(std::vector<int>& out, int exclu, const std::string& text);
  // Whether the two surnames are in one group (false for the same id twice).
  bool GetRattachement(int id1, int id2);
  // The surname joins the group of tete; tete 0: it heads its own group. False on failure.
  [[nodiscard]] bool SetRattachement(int codeId, int tete);
  // Every surname of the old head's group (old head included) now points to the new head.
  [[nodiscard]] bool ChangeVariantePrincipale(int ancienneTete, int nouvelleTete);
  // Takes the surname out of the group; a group of two or fewer is dissolved whole.
  [[nodiscard]] bool RemoveVariante(int codeId, int tete);
  [[nodiscard]] bool RemoveGroupVariantes(int tete);
  [[nodiscard]] bool RemoveAllVariantes();
  // Each surname of the person and every surname of its group (an id once per surname of the
  // person leading to it).
  std::vector<int> GetNomsEtVariantesOfIndividu(int xrefIndividu);

  // ---- Renaming and import (KLibRequeteNomVariantes.cpp) ----
  // Replaces the surname ancien by the surnames of text ("/" separates the pieces of a split)
  // for every person and alternate name bearing it, at its place in their lists. The first
  // piece takes ancien's group, the note's text and the media not linked yet; ancien is
  // deleted unless a piece is ancien itself. One savepoint: on failure nothing is changed and
  // 0 is returned; otherwise the CodeID of the first piece (0 for a text without surname).
  int ChangeNom(const std::string& text, KLibNom& ancien, std::shared_ptr<KLibNote> note,
                const std::vector<int>& medias);
  // Brings the surnames of another open family file into this one: a surname found here by
  // its sort key is reused (its group completed), another is copied with its note and media
  // links (media found by original path or copied); variant groups follow. The fraction done
  // goes to the callback (may be null) every 0.1 s of processor time.
  void ImportNoms(KLibDatabaseFiler* source, KLibImportExportCallback* progress);
};
