#pragma once
// Query class of table Individus: the person records (load whole or by field mask, save,
// delete), the person-wide lists, the surname and first-name links of a person, its unions and
// partners, the completion lists of some person fields, and the event lookups of a person.
//
// Where the members are defined:
//   KLibRequeteIndividu.cpp           records: lists, loads, save, delete, sex
//   KLibRequeteIndividuNoms.cpp       surnames, first names, unions and partners, completion
//   KLibRequeteIndividuEvenements.cpp main events, first and last dates, event lists, research
//                                     marks, roles, persons by place
//   (the order of unions and children and the kin lookups are defined with the union queries)
//
// Errors follow the policy of KLibRequete: every SQLiteException goes to HandleException
// (rethrown with the forward-exception flag, otherwise logged) and the operation answers its
// default. Every value reaches SQL as a bound parameter; only integers and column names of the
// program are written into statement texts.
//
// Texts are bound as they are held and read back unchanged (no UnEscapeSQL): a load followed
// by a save never changes a stored text.

#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibIndividuQueries.h"
#include "queries/KLibRequete.h"

class KLibDatabaseFiler;
class KLibIndividuFields;
class KLibEvenement;

// Orders of the list of every person (GetIndividus).
enum EKLibOrdreIndividus : int {
  eOrdreIndividusAucun = 0,         // table order (also any code not listed)
  eOrdreIndividusNom = 1,           // surname, first names, birth, death
  eOrdreIndividusNaissance = 2,     // birth (undated last), surname, first names, death
  eOrdreIndividusModification = 3,  // last changed first, then surname and first names
};

// Orders of the unions of a person (ListUnions); any other code leaves the table order.
enum EKLibOrdreUnions : int {
  eOrdreUnionsCodeId = 4,   // by CodeID
  eOrdreUnionsMariage = 5,  // dated marriages by date, undated last
};

class KLibRequeteIndividu : public KLibRequete, public KLibIndividuQueries {
 public:
  explicit KLibRequeteIndividu(bool forwardException = false);
  KLibRequeteIndividu(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteIndividu() override;

  // ---- Records ----
  // ids is cleared, then receives the CodeID of every person in the given order. The option
  // kREQUETE_OPTION_LIMIT limits the count; its value must be a non-negative integer written
  // in decimal digits, any other value is refused (error policy) and nothing is read.
  void GetIndividus(std::vector<int>& ids, const std::map<std::string, std::string>& options,
                    EKLibOrdreIndividus order);
  // Every column of the field set but Noms, NomsUCD, AgeAuDecesTri and the counts; then the
  // mask becomes full (also without a row, also after an error).
  void Load(KLibIndividuFields& record) override;
  // The columns of the flags set in mask (statement cached under its text); then the
  // record's mask becomes mask.
  void LoadFields(KLibIndividuFields& record, std::bitset<64> mask) override;
  // LoadFields with KLibIndividuFields::MaskPartiel().
  void LoadPartiel(KLibIndividuFields& record) override;
  // CodeID 0: SaveInsert. Otherwise an UPDATE of the existing row, or an insert of the row
  // under the record's CodeID when there is none. Only the
  // columns whose flag is set in the record's mask are written to an existing row (a record
  // loaded with a partial mask keeps the other columns as stored; DateCreation is kept when
  // flag 1 is not set); a new row takes every value of the record. The person full-text row
  // follows when the connection keeps one. Ends with NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion), also after an
  // error. True when the row (and its full-text row) was written; false when either failed,
  // and then neither was.
  [[nodiscard]] bool Save(KLibIndividuFields& record) override;
  // An INSERT of every saved column with the full-text row, both or neither; the record takes
  // the new CodeID only when both were written (after a failure it keeps CodeID 0). True when
  // they were written.
  [[nodiscard]] bool SaveInsert(KLibIndividuFields& record);
  // Deletes the person's unions (their children keep the other partner), its row and its
  // full-text row, then a single-parent union of its parents left without children. False
  // when the person's row could not be deleted.
  [[nodiscard]] bool Delete(int codeId);
  // The person's Sexe, 63 ('?') when there is no row.
  int GetSexe(int codeId) override;

  // ---- Surnames and first names ----
  // Appends the person's surname ids in their order.
  void GetNoms(std::vector<int>& ids, int xrefIndividu) override;
  // Rewrites the person's surname links with Ordre 0, 1, 2 ... inside one transaction: a
  // failure leaves the former links in place. True when written.
  [[nodiscard]] bool SetNoms(const std::vector<int>& noms, int xrefIndividu) override;
  [[nodiscard]] bool SetNomsKnown(const std::vector<int>& noms, int xrefIndividu, bool hasLinks) override;
  // Stores Noms, NomsUCD and NomTri with the current time as DateModification.
  [[nodiscard]] bool UpdateNoms(int xrefIndividu, const std::string& noms, const std::string& nomsUCD,
                                const std::string& nomTri) override;
  // XrefPrenom of the person's usual first name, 0 when none.
  int GetPrenomUsuel(int xrefIndividu) override;
  // Clears the usual mark of the person's first names, then sets it on xrefPrenom (> 0).
  void SetPrenomUsuel(int xrefPrenom, int xrefIndividu) override;
  void DeletePrenoms(int xrefIndividu);

  // ---- Unions and partners ----
  // ids cleared, then the person's unions (IndividusUnions); without avecIncompletes only
  // unions with both partners; in the given order.
  void ListUnions(std::vector<int>& ids, int xrefIndividu, bool avecIncompletes, EKLibOrdreUnions order);
  void GetUnionsOrdonnees(std::vector<int>& ids, int xrefIndividu) override;
  void GetUnions(std::vector<int>& ids, int xrefIndividu) override;
  // ids cleared, then every partner of the person once.
  void GetConjoints(std::vector<int>& ids, int xrefIndividu);
  // A union of the person without second partner that is some person's parents' union.
  int GetUnionMonoParentale(int xrefIndividu) override;
  // The listed unions that have a row in OrdreUnions, by Ordre.
  std::vector<int> GetOrdreUnions(const std::vector<int>& unions) override;

  // ---- Completion ----
  // values cleared, then the distinct stored values of the field kind (12 Numero, 14 Prefixe,
  // 15 Suffixe, 16 Surnom, 18 Titre) that begin with the typed text; limit <= 0: no limit.
  // The typed text is bound and its LIKE wildcards are taken literally.
  void GetFieldValuesStartingWith(std::vector<std::string>& values, const std::string& text, int kind, int limit);

  // ---- Event lookups ----
  int FindMainEventNaissance(int xrefIndividu);
  int FindMainEventDeces(int xrefIndividu);
  // The main birth and death of each listed person written as FindMainEventNaissance and
  // FindMainEventDeces choose them, in one statement; a person without a candidate keeps its
  // column (as SetXrefMainEvents with 0). False when the update failed.
  [[nodiscard]] bool SetMainEventsOf(const std::vector<int>& xrefIndividus);
  // Smallest / largest non-zero DateTri of the person's, its unions' and its linked events;
  // 100000000000.0 when none or on failure.
  double GetFirstDateTri(int xrefIndividu) override;
  double GetLastDateTri(int xrefIndividu) override;
  // out receives the person's events in display order (left as it was on failure).
  void GetEvenementsIndividu(std::vector<int>& out, int xrefIndividu, bool allTypes, bool familyEvents,
                             bool estimatedLifeSpan);
  // out receives the persons with a main event at a place whose column (one of "Ville",
  // "CodeLieu", "Departement", "Region", "Pays") begins with the text.
  void GetIndividusParLieu(std::vector<int>& out, const std::string& column, const std::string& text);
  bool HasRechercheActe(int xrefIndividu);
  // Stores the main birth (death) event of the person's row; nothing when either id is 0.
  // False when the update failed.
  [[nodiscard]] bool SetXrefMainEventNaissance(int xrefIndividu, int xrefEvenement) override;
  [[nodiscard]] bool SetXrefMainEventDeces(int xrefIndividu, int xrefEvenement);
  // Both main events in one write; a 0 leaves its column as it is (as the two calls above do).
  [[nodiscard]] bool SetXrefMainEvents(int xrefIndividu, int xrefNaissance, int xrefDeces);
  std::string GetRoleDansEvenement(int xrefIndividu, int xrefEvenement);

  // ---- Order of unions and children, parents, children and kin (defined with the union
  // ---- queries) ----
  void ChangeOrdreUnions(std::vector<int>& unions);
  void ChangeOrdreEnfants(std::vector<int>& enfants);
  void SetOrdreUnions(std::vector<int>& unions);
  void SetOrdreEnfants(std::vector<int>& enfants);
  void ChooseOrdreUnions(int xrefIndividu);
  void ChooseOrdreEnfants(int xrefIndividu);
  void GetEnfants(std::vector<int>& out, int xrefIndividu) override;
  void GetOrdreEnfants(std::vector<int>& out, std::vector<int>& enfants) override;
  std::vector<int> GetEnfantsOrdonnes(int xrefIndividu) override;
  std::vector<int> GetEpouxOfUnion(int xrefIndividu) override;
  std::vector<int> GetFreresSoeursOrdonnes(int xrefIndividu, bool avecDemiFreresSoeurs);
  std::vector<int> GetDemiFreresSoeursOrdonnes(int xrefIndividu);
  void GetAutresEnfants(std::vector<int>& out, int xrefIndividu) override;
  void GetEnfantsSosa(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& out,
                      int xrefIndividu);
  bool IsPere(int xrefIndividu) override;
  bool IsMere(int xrefIndividu) override;
  void GetFreresSoeurs(std::vector<int>& out, int xrefIndividu, int xrefPere, int xrefMere, bool sansLuiMeme) override;
  bool IsAncestor(int xrefIndividu, int xrefAncetre) override;
  void SetParents(int xrefIndividu, int xrefPere, int xrefMere, int mode, int xrefCoupleParents);
  // SetParents with the person's other parent kept; then the new parent and its ancestors are
  // numbered from the person's Sosa number, when the person has one (partial Sosa run).
  void SetPere(int xrefIndividu, int xrefPere);
  void SetMere(int xrefIndividu, int xrefMere);
  void SupprimePere(int xrefIndividu);
  void SupprimeMere(int xrefIndividu);
  void SupprimeLienEnfants(int xrefIndividu);
  std::vector<int> GetListeParents(int xrefIndividu);
  std::vector<int> GetGrandsParents(int xrefIndividu);
  std::vector<int> GetConjointsDesParents(int xrefIndividu);
  std::vector<int> GetParentsDesConjoints(int xrefIndividu);
  std::vector<int> GetOnclesTantes(int xrefIndividu, bool avecDemiFreresSoeurs);
  std::vector<int> GetNeveuxNieces(int xrefIndividu, bool avecDemiFreresSoeurs);
  std::vector<int> GetCousins(int xrefIndividu, bool avecDemiFreresSoeurs);
  std::vector<int> GetPetitsEnfants(int xrefIndividu);
  std::shared_ptr<KLibEvenement> GetMariageParents(int xrefIndividu);

  // ---- Marks, status columns and batch treatments (KLibRequeteIndividuTraitements.cpp) ----
  // Flag codes: 1 Marque, 2 Secondaire, 3 Confidentiel; any other code answers false without
  // a query. Whether some person has the flag / whether this person has it.
  bool HasFlag(int flag);
  bool GetFlag(int xrefIndividu, int flag);
  // Confidentiel of the person; false when there is no row.
  bool IsConfidentiel(int xrefIndividu);
  // One UPDATE of the listed persons; Marque leaves DateModification alone, the two other flags
  // stamp it. Nothing for an empty list or another code. False when the update failed.
  [[nodiscard]] bool SetFlagOfIndividus(int flag, bool value, const std::vector<int>& ids);
  // The flag of every person of the file (Marque without stamping DateModification). False
  // when the update failed.
  [[nodiscard]] bool SetMarqueAll(bool value);
  [[nodiscard]] bool SetConfidentielAll(bool value);
  [[nodiscard]] bool SetSecondaireAll(bool value);
  // The batch treatment of the menu item code with its value over the listed persons: 8 Marque,
  // 10 Confidentiel, 11 Secondaire (value 2: cleared on every person of the file), 19
  // Filiation, 20 Signature (IntValue), 24 SansPosterite, 25 SansAlliance, 84 / 85 private flag
  // of the persons' notes / research notes, 94 FicheCoherente, 99 FicheComplete (BoolValue).
  // Returns "" unless persons were refused; a failed write changes nobody and gives the text of
  // "KVLOC_TRAITEMENT_INDIVIDU_ERREUR" (with the rethrow flag the exception goes on instead).
  std::string SetFlag(int code, const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  // BoolValue true: the listed persons without union (with both partners) / without child take
  // the mark and the message tells how many of the list were refused; false: every listed
  // person loses it.
  std::string TraitementSansAlliance(const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  std::string TraitementSansPosterite(const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  // The counts of persons of sex 'm', 'f' and '?' (other values ignored).
  void GetNombreParSexe(int& hommes, int& femmes, int& inconnus);
  // (father, mother), 0 for none; (0, 0) without a row.
  std::pair<int, int> GetParents(int xrefIndividu);
  void GetParents(int xrefIndividu, int& xrefMere, int& xrefPere);
  // Writes XrefPere, XrefMere and XrefUnionParents (NULL for 0); DateModification unchanged.
  [[nodiscard]] bool SetFamily(int xrefIndividu, int xrefMere, int xrefPere, int xrefUnionParents);
  // Find-and-replace over the listed persons, field codes 12 Numero, 14 Prefixe, 15 Suffixe,
  // 16 Surnom, 18 Titre (with their accent-free columns), 81 note, 82 research note (a note is
  // created for a person without one). An empty search text replaces the whole field. One
  // savepoint: a failure leaves every person of the list as it was.
  void Remplacer(const std::string& search, const std::string& replacement, int fieldCode, bool matchCase,
                 bool wholeWord, std::vector<int>& ids) override;

  // ---- Duplicate search (KLibRequeteIndividuDoublons.cpp) ----
  // The event records of the duplicate search in their all-events form (the reader of
  // KLibRequeteDoublons::GetEvenements with mainOnly false), under this object's error policy.
  void GetEvenementsDoublons(
      std::map<int, std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>>& evenements);

 private:
  // The surname links of the person, in order, the former ones deleted first when hasLinks;
  // raises SQLiteException (the callers guard it).
  bool WriteNoms(const std::vector<int>& noms, int xrefIndividu, bool hasLinks);
  // What SetParents reads before it writes (KLibRequeteIndividuFamily.cpp).
  struct ParentsState;
  // Reads it in one statement: the person's stored parents, the union of the new parents
  // (none when both are 0) and the person's links to the two unions. False when the read
  // failed (the error policy applied).
  [[nodiscard]] bool ReadParentsState(int xrefIndividu, int xrefPere, int xrefMere, ParentsState& state);
  // The one statement that writes the person's row: an UPDATE of the record's columns when the
  // row exists, else the upsert of the whole row. Its full-text row is left as it is. Raises
  // SQLiteException on failure.
  void WriteRow(KLibIndividuFields& record, bool exists);
  // An UPDATE of every person whose one parameter is the new value; false on failure.
  [[nodiscard]] bool SetColumnOfAll(const char* sql, bool value);
  std::string TraitementErreurMessage() const;
  std::string TraitementSansLien(const KLib::KLibAnyObject& value, const std::vector<int>& ids, bool posterite);
};
