#pragma once
// Query class of table Unions: load, save, create and delete a union, and the lookups on
// couples (the union of two persons, a person's unions, a couple's children and chronology,
// the main marriage event, the union types and custom type texts, a few counts).
//
// Errors follow the policy of KLibRequete: every SQLiteException goes to HandleException
// (rethrown with the forward-exception flag, otherwise logged) and the operation answers its
// default. Every value reaches SQL as a bound parameter (identifiers included); texts are
// bound as they are held and read back unchanged.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibUnionQueries.h"
#include "queries/KLibRequete.h"

class KLibUnion;
class KLibDatabaseFiler;
enum EKLibTypeUnion : int32_t;

// A union type and its label (or a custom type text).
using KLibTypeUnionEntry = std::pair<EKLibTypeUnion, std::string>;

class KLibRequeteUnion : public KLibRequete, public KLibUnionQueries {
 public:
  explicit KLibRequeteUnion(bool forwardException = false);
  KLibRequeteUnion(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteUnion() override;

  // ---- Records ----
  // Reads the row of the union's CodeID into the record (a missing row leaves the record as
  // it was).
  void Load(KLibUnion* record) override;
  // CodeID 0: SaveInsert. Otherwise one upsert writes the row of that CodeID (inserted when
  // missing). Ends with NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion). True when written.
  [[nodiscard]] bool Save(KLibUnion* record) override;
  // Inserts the row; the record takes the new CodeID only when the insert succeeded.
  [[nodiscard]] bool SaveInsert(KLibUnion* record);
  // A new union of the two persons (type 0), saved; its CodeID, 0 when it could not be
  // written. Does not look for an existing union of the two.
  [[nodiscard]] int CreateUnion(int xrefEpoux, int xrefEpouse);
  // Deletes the union row after giving its children a single parent: the partner other than
  // xrefPartant when given, else the husband when his row exists, else the wife when hers
  // exists. Nothing when the union does not exist. The rows that name the union follow the
  // schema (parent links and owned events go with it). False when the union row stays.
  [[nodiscard]] bool Delete(int xrefUnion, int xrefPartant);
  // ids emptied, then the persons whose XrefUnionParents is the union (nothing for 0).
  void GetEnfantsIds(std::vector<int>& ids, int xrefUnion);
  // Deletes the person's first union without a partner when no parent link refers to it.
  void DeleteUnionSansConjoint(int xrefIndividu);
  // Sets XrefMainEventMariage of the union; nothing when either id is 0.
  void SetXrefMainEventMariage(int xrefUnion, int xrefEvenement);
  // The main marriage of each listed union written as GetMainEventMariage chooses it, in one
  // statement; a union without a candidate keeps its column. False when the update failed.
  [[nodiscard]] bool SetMainEventsMariageOf(const std::vector<int>& xrefUnions);

  // ---- Lookups ----
  // The union's main marriage event among its events of types 59, 61, 68, 69: dated first,
  // then 61, 68, 69, 59, then the earliest; 0 when none.
  int GetMainEventMariage(int xrefUnion);
  // The union of the two persons in either partner order (a person 0 matches a missing
  // partner); 0 when none.
  int GetUnionCouple(int xrefIndividu1, int xrefIndividu2);
  // The SELECT of GetUnionCouple (its first row's column 0 is the answer, it has no other
  // parameter than its "?"), with values emptied and then given the values of its "?" in order.
  // A query that reads the couple's union along with other rows runs it as a subquery.
  static std::string UnionCoupleSql(int xrefIndividu1, int xrefIndividu2, std::vector<int>& values);
  // The same through Unions only, with the union's TypeUnion; 0 and type 0 when none.
  int GetUnionEtType(int xrefIndividu1, int xrefIndividu2, int& type);
  // out emptied; the children of the couple (either partner order), by birth, undated last;
  // with strict only those whose father and mother are the two partners. Nothing when both
  // are 0.
  void GetEnfants(std::vector<int>& out, int xrefPere, int xrefMere, bool strict) override;
  // Appends the unions in which the person is a partner.
  void GetUnionsIndividu(int xrefIndividu, std::vector<int>& ids);
  // The events of a couple's chronology: its marriage events (or all its events, and with
  // evenementsPartages the events both partners are linked to), with enfants the births,
  // baptisms, deaths, burials and main marriages of its children within the partners' lives,
  // with deces the death of each partner; dated first by date, the union's own events in
  // their chronological order. out's content is replaced (left as it was when the statement
  // fails; nothing for union 0).
  void GetEvenementsUnion(std::vector<int>& out, int xrefUnion, bool tousEvenementsUnion, bool enfants, bool deces,
                          bool evenementsPartages);
  // The 8 union types with their labels, and the custom type texts in use.
  void GetTypesUnion(std::vector<KLibTypeUnionEntry>& types, std::vector<KLibTypeUnionEntry>& typesSurcharge);
  // The distinct custom type texts in use (type 7), by sort text.
  void GetTypesSurcharge(std::vector<KLibTypeUnionEntry>& typesSurcharge);
  // out emptied; the distinct custom type texts whose sort text begins with the accent-free
  // upper-case form of text (its LIKE wildcards taken literally); limit <= 0: no limit.
  void FindTypesSurcharge(std::vector<std::string>& out, const std::string& text, int limit);
  // The number of unions with both partners; -1 on failure.
  int CountCouples();
  // Appends the unions with neither partner.
  void GetUnionsVides(std::vector<int>& ids);
  // Whether the union lacks a partner (true for a union that does not exist).
  bool IsUnionMonoParentale(int xrefUnion);

  // ---- Edits of many unions (KLibRequeteUnionEdition.cpp) ----
  // The listed unions take the type and the custom text (written whatever the type), their
  // sort text (the custom text for type 7 when set, else the type's label, as a save writes
  // it) and the current time as DateModification. Nothing for an empty list. False when the
  // update failed.
  [[nodiscard]] bool UpdateTypeUnion(int type, const std::string& typeSurcharge, const std::vector<int>& ids);
  // Code 2511: the private flag of the listed unions' notes takes BoolValue. Returns "", or the
  // text of "KVLOC_TRAITEMENT_UNION_ERREUR" when the update failed (nothing changed); other
  // codes and an empty list change nothing.
  std::string SetFlag(int fieldCode, const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  // Find-and-replace over the listed unions: 2510 the union's note (a note holding the
  // replacement is created for a union without one), 2515 the custom type text (an empty
  // search text replaces it whole; the sort text follows). One savepoint: a failure leaves
  // every union of the list as it was.
  void Remplacer(const std::string& search, const std::string& replacement, int fieldCode, bool matchCase,
                 bool wholeWord, std::vector<int>& ids) override;
  // The media links of source move to cible (a media already linked there stays once); the
  // source's note is appended to cible's note (after a line feed when it has text) and deleted.
  // One savepoint: false, and nothing changed, when a statement failed.
  [[nodiscard]] bool MoveMediasAndNote(int source, int cible);
  // Swaps a (the present husband) and b (the present wife) as partners of their couple: the
  // union (or, when both orders exist, the union of b and a, which takes the children, parent
  // links, events, media and note of the other, then deleted), the children's father and
  // mother. One savepoint: false, and nothing changed, when a statement failed. When a or b
  // carries a Sosa number of the root, the Sosa numbers are then made again from the root (the
  // two partners and their ancestors change sides).
  [[nodiscard]] bool InverserParents(int a, int b);

 private:
  // MoveMediasAndNote inside the caller's savepoint; raises SQLiteException on failure.
  void MoveMediasAndNoteSansTransaction(int source, int cible);
};
