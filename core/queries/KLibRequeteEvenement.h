#pragma once
// The query class of table Evenements: load (whole or by field mask), save and delete of one
// event, the owners of an event, and the lookups by owner and type (events of a person or a
// union in date order, events of one type, union-ending events, the persons of an event,
// completion of titles, types never offered).
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte.
// Lists are emptied first (unless said otherwise) and hold CodeIDs in result order; dated
// lists put undated events (DateTri 0.0) last. SQL failures follow the base's error policy.

#include <vector>
#include <string>

#include "model/KLibEvenementFields.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibEventMenuItemObject.h"
#include "queries/KLibRequete.h"

class KLibSession;

class KLibRequeteEvenement : public KLibRequete, public KLibEvenementQueries {
 public:
  explicit KLibRequeteEvenement(bool forwardException);
  KLibRequeteEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteEvenement() override;

  // ---- One event ----
  // Reads the row of the record's CodeID: every column but the sort
  // texts and the counters, the dates in local time; adds the owner person to the linked
  // persons and, for a shared event that is not a union event, replaces them by the persons
  // of its links. The mask is set to every bit whatever happens.
  void Load(KLibEvenementFields& record) override;
  // Reads the columns of the mask (owner bits coupled) of the record's CodeID; the mask is set
  // to the coupled mask whatever happens. The statement is cached under its text.
  void LoadWithMask(KLibEvenementFields& record, const KLibEvenementMask& mask) override;
  // CodeID 0: inserts the row (every value through the masked getters) and the record takes
  // the new CodeID. Otherwise writes the row of its CodeID (inserted when missing): a fully
  // loaded record through one upsert of every column; a record
  // loaded by mask rewrites only the columns it loaded (and the columns derived from them),
  // so the others keep their stored values. A record whose creation date was not loaded, or
  // is empty, keeps the stored DateCreation. TriTypeUCD and TriTitreUCD are computed here.
  // False when the write failed (a new record then keeps CodeID 0).
  [[nodiscard]] bool Save(KLibEvenementFields& record) override;
  // The insert half of Save.
  [[nodiscard]] bool SaveInsert(KLibEvenementFields& record);
  // Deletes the row; the owner union's main marriage reference, or the owner persons' main
  // birth or death references, to it are cleared and saved. False when the DELETE failed.
  [[nodiscard]] bool Delete(int codeId) override;
  // The owners: the owner person, else the owner union; for a shared person event, the
  // persons of its links. Empty for an unknown event.
  void GetProprietaires(int codeId, std::vector<int>& owners) override;
  // Whether the two events have owner lists of one size, every owner of the first being in
  // the second.
  bool HasSameProprietaires(int firstEvent, int secondEvent) override;
  // Not a union event and shared: the linked persons become the persons of its links.
  void LoadIndividusPartage(KLibEvenementFields& record);
  // Appends the XrefIndividuOrig of every link of the event.
  // Failures are always logged, never rethrown.
  static void GetIndividusEvenementPartage(KLibDatabaseFiler* connexion, int codeId, std::vector<int>& persons);
  // Number of citations (rows of LiensSourceEvenement) of the event; 0 on failure.
  int CountSources(int codeId) override;

  // ---- Lookups by owner and type ----
  // The person's (union's) events of a kind, undated first, then by date. Private events only
  // when asked.
  void GetEvenementsOfIndividu(std::vector<int>& out, int xrefIndividu, EKLibIndividuEvenements kind,
                               bool avecPrivees) override;
  void GetEvenementsOfUnion(std::vector<int>& out, int xrefUnion, EKLibUnionEvenements kind, bool avecPrivees) override;
  // The owner's events of the type that are not shared, plus for a shareable type the shared
  // events of the type the owner is linked to; ordered by DateTri (undated first).
  void GetEvenementsOfType(std::vector<int>& out, int xrefOwner, EKLibTypeEvenements type);
  // The first of GetEvenementsOfType, 0 when none.
  int GetFirstEvenementOfType(int xrefOwner, EKLibTypeEvenements type) override;
  // For each owner in order, its events of the type appended (out is not emptied).
  void GetEvenementsOfTypeForProprietaires(std::vector<int>& out, const std::vector<int>& owners,
                                           EKLibTypeEvenements type);
  // The person's own events (facts left out), its unions' events and the shared events it is
  // linked to, private ones included (statement "EventsIndiUnionsIdForIndiID").
  void GetEvenementsIndiUnions(std::vector<int>& out, int xrefIndividu) override;
  // The events of the person's unions other than types 59, 61 and 68.
  void GetEvenementsUnionsOfIndividu(std::vector<int>& out, int xrefIndividu);
  // The union's first event of type 54, 55, 65 or 67, dated first; 0 when none.
  int GetMainEventSeparation(int xrefUnion) override;
  // The distinct persons linked to a shared event, without personToLeaveOut (when above 0);
  // ordered by name (existing persons only) when asked.
  void GetIndividusOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut, bool ordonnes) override;
  // The distinct persons linked to an event that is not shared, without personToLeaveOut.
  void GetIndividusLiesOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut);
  // The CodeIDs of the event's rows of LienIndividuEvenement.
  void GetLiensIndividus(std::vector<int>& out, int codeId);
  // Distinct titles (differing otherwise than by ASCII letter case) whose TitreUCD begins with
  // the comparison form of prefix, ordered by TitreUCD. An empty prefix gives nothing.
  void GetAllTitresStartingWith(std::vector<std::string>& out, const std::string& prefix);
  // 36, 37, then unless kPrefsAfficherLDS the LDS types 0, 11, 14, 22, 63.
  static void GetTypesEvenementsExclus(KLibSession* session, std::vector<EKLibTypeEvenements>& out);
  // Deletes the person's events (own and shared) that no other person is linked to.
  void DeleteEvenementsOfIndividu(int xrefIndividu);
  // "DELETE FROM Evenements WHERE XrefUnionProprio = ?". False on failure.
  [[nodiscard]] bool DeleteEvenementsOfUnion(int xrefUnion);

  // ---- Batch treatments over a list of events (KLibRequeteEvenementTraitements.cpp) ----
  // Each treatment runs in one savepoint: a failed statement or a failed save rolls back every
  // change of the list and gives the text of "KVLOC_TRAITEMENT_EVENT_ERREUR" (with the rethrow
  // flag the exception goes on to the caller after the rollback). Otherwise the message is ""
  // unless events were refused.
  // Field codes: 1501 private flag, 1503 record-search state (IntValue), 1523 private flag of
  // the events' notes, 8210 private flag of their record-search notes, 1544 shared state; any
  // other code changes nothing. An empty list gives "".
  std::string TraitementEvenements(int fieldCode, const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  // BoolValue true shares the unshared events of a shareable type; false unshares the shared
  // ones, each left to its first owner. Sharing tells how many events of the list stay unshared.
  std::string TraitementPartage(const KLib::KLibAnyObject& value, const std::vector<int>& ids);
  // The events on the same side as the new type (person events and facts, or union events)
  // take the type and title, unless shared while the type may not be shared; the message
  // tells how many events of the list kept their type. Identifiers without a row count as kept.
  std::string ChangeTypeEvenements(int type, const std::string& titre, const std::vector<int>& ids);
  // Every listed event takes the place (its subdivision carried over by title). Identifiers
  // without a row are skipped. False, and nothing changed, when a write failed.
  [[nodiscard]] bool ChangeLieuEvenements(int xrefLieu, const std::vector<int>& ids);
  // Every event of the old type and old title takes the new type and the trimmed new title
  // (shared events whose new type may not be shared keep theirs). Nothing when types are equal
  // and the titles are equal as given. False, and nothing changed, when a write failed.
  [[nodiscard]] bool ChangeTypeEtTitre(int ancienType, const std::string& ancienTitre, int nouveauType,
                                       const std::string& nouveauTitre);
  // Find and replace over the listed events: 1540 the cause, 1520 the subdivision (place
  // detail), 1522 the note (an event without a note gets a new note holding the replacement).
  // An empty search text replaces the whole cause or subdivision title. Any other field code
  // changes nothing. The first failure rolls back every change of the list.
  void Remplacer(const std::string& search, const std::string& replacement, int fieldCode, bool matchCase,
                 bool wholeWord, std::vector<int>& ids) override;
  // The events whose place is that place (ids emptied first), and their number (0 on failure).
  void GetEvenementsOfLieu(std::vector<int>& out, int xrefLieu);
  int CountEvenementsOfLieu(int xrefLieu);
  // The listed events (out emptied first): dated ones by DateTri, then the undated ones; ties
  // by the owner's NomTri and PrenomsUCD (for a union event, one of the union's persons).
  void SortEvenements(std::vector<int>& out, const std::vector<int>& ids);
  // The event's owner becomes the first person of the list (nothing for an empty list), or the
  // union. DateModification is left as it is. False when the statement failed.
  [[nodiscard]] bool SetProprietaireIndividu(const std::vector<int>& individus, int codeId);
  [[nodiscard]] bool SetProprietaireUnion(int xrefUnion, int codeId);

  // ---- Event types, custom titles and menus (KLibRequeteEvenementTypes.cpp) ----
  // Categories: 1 person events (0 to 41), 2 the same without the major types 4, 8, 12, 6,
  // 3 only those; 4 union events (54 to 70), 5 without the major types 59, 61, 68, 69, 6 only
  // those; 8 facts (86 to 99). Excluded types (GetTypesEvenementsExclus) are never offered.
  // Both menus emptied, then "in use" gets the groups of the types the file uses (with their
  // custom titles) in label order, and "others" one group per type of the category no event
  // uses. For categories 3 and 6 only the major groups are given and ajoutes is left as it is;
  // otherwise ajoutes tells whether types beyond the major ones were added.
  static void GetTypesEvenements(KLibDatabaseFiler* connexion, int category, bool onlyShown, KLibEventMenu& inUse,
                                 KLibEventMenu& others, bool& ajoutes);
  // The distinct custom titles of the category (entries emptied first): one entry per title
  // (letter case ignored), type and shown flag; the events without a title give one entry with
  // an empty title per type and flag. Ordered by type label, then title. Failures are logged.
  static void GetTitresPersonnalises(KLibDatabaseFiler* connexion, KLibEventMenuItems& entries, int category,
                                     bool onlyShown);
  // Merges the entries into the groups (a new group per new type, titled entries appended to
  // the group of their type), then orders the groups by type label.
  static void AjouteTypesUtilises(KLibSession* session, KLibEventMenu& groups, const KLibEventMenuItems& entries,
                                  bool onlyShown);
  // groups emptied, then one group of one entry per type, in label order (one type per label).
  static void GetTypesNonUtilises(KLibSession* session, KLibEventMenu& groups, const std::vector<int>& types);
  // The shown flag of every entry's type and title, in one savepoint: all or nothing. False on
  // failure.
  [[nodiscard]] bool SaveShowInTypesList(const KLibEventMenuItems& entries);
  // The shown flag of the events of that type and title (DateModification unchanged). False on
  // failure.
  [[nodiscard]] bool SetShowInTypesList(bool show, int type, const std::string& titre);
  // The shown flag of one event of that type and accent-free title; true when none matches or on
  // failure.
  bool GetShowInTypesList(int type, const std::string& titreUCD);
  // The distinct non-empty titles of the type (out emptied first), ordered by title.
  void GetTitresOfType(std::vector<std::string>& out, int type);
  // The capitalised type label with its custom titles: inline "Label (t1 - t2)", or as a list
  // "Label\n- t1\n- t2". Inline without titles: the label alone; as a list: "".
  std::string StrTypeEtTitres(int type, bool enLigne);
  std::string StrTypeEtTitresEnLigne(int type) { return StrTypeEtTitres(type, true); }
  std::string StrTypeEtTitresEnListe(int type) { return StrTypeEtTitres(type, false); }
  // Completion of a field (only 1540, the cause): the distinct values whose accent-free form
  // begins with that of text (wildcards typed are taken literally), ordered by that form. type
  // 101: every person and union event, or every fact when facts is true; another type: that
  // type. limit <= 0: no limit.
  void GetFieldValuesStartingWith(std::vector<std::string>& out, const std::string& text, int fieldCode, bool facts,
                                  int type, int limit);
  // Completion of titles: ofType gets the titles of the type (type 0 or more), others the
  // titles of the other types (every type when type is 0 or less); with a limit, others gets at
  // most limit - ofType.size() - 1 titles. Both emptied first.
  void GetTitresStartingWith(std::vector<std::string>& ofType, std::vector<std::string>& others,
                             const std::string& text, int type, int limit);
  // The user's order of the fact types, completed by the fact types 86 to 99 it lacks (out
  // emptied first). A failed read leaves what was read, not completed.
  void GetOrdreRubriques(std::vector<EKLibTypeEvenements>& out);
  // Rewrites the order in one savepoint: on failure the previous order stays. False on failure.
  [[nodiscard]] bool SetOrdreRubriques(const std::vector<EKLibTypeEvenements>& ordre);
};

// Appends the type codes of the category (1 to 6 or 8, as for
// KLibRequeteEvenement::GetTypesEvenements) in label order, one code per label (the lower);
// excluded types left out. Another category is logged and appends nothing.
void TousTypesEvenementsId(KLibSession* session, std::vector<EKLibTypeEvenements>& types, int category);
