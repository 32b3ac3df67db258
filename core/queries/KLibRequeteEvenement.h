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
#include "queries/KLibRequete.h"

class KLibSession;

class KLibRequeteEvenement : public KLibRequete {
 public:
  explicit KLibRequeteEvenement(bool forwardException);
  KLibRequeteEvenement(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteEvenement() override;

  // ---- One event ----
  // Reads the row of the record's CodeID (statement "rqtEvtLoad"): every column but the sort
  // texts and the counters, the dates in local time; adds the owner person to the linked
  // persons and, for a shared event that is not a union event, replaces them by the persons
  // of its links. The mask is set to every bit whatever happens.
  void Load(KLibEvenementFields& record);
  // Reads the columns of the mask (owner bits coupled) of the record's CodeID; the mask is set
  // to the coupled mask whatever happens. The statement is cached under the MD5 of its text.
  void LoadWithMask(KLibEvenementFields& record, const KLibEvenementMask& mask);
  // CodeID 0: inserts the row (statement "rqtEventSaveInsert", every value through the masked
  // getters) and the record takes the new CodeID. Otherwise writes the row of its CodeID
  // (inserted when missing): a fully loaded record through "rqtEventSaveUpsert"; a record
  // loaded by mask rewrites only the columns it loaded (and the columns derived from them),
  // so the others keep their stored values. A record whose creation date was not loaded, or
  // is empty, keeps the stored DateCreation. TriTypeUCD and TriTitreUCD are computed here.
  // False when the write failed (a new record then keeps CodeID 0).
  bool Save(KLibEvenementFields& record);
  // The insert half of Save.
  bool SaveInsert(KLibEvenementFields& record);
  // Deletes the row; the owner union's main marriage reference, or the owner persons' main
  // birth or death references, to it are cleared and saved. False when the DELETE failed.
  bool Delete(int codeId);
  // The owners: the owner person, else the owner union; for a shared person event, the
  // persons of its links. Empty for an unknown event.
  void GetProprietaires(int codeId, std::vector<int>& owners);
  // Whether the two events have owner lists of one size, every owner of the first being in
  // the second.
  bool HasSameProprietaires(int firstEvent, int secondEvent);
  // Not a union event and shared: the linked persons become the persons of its links.
  void LoadIndividusPartage(KLibEvenementFields& record);
  // Appends the XrefIndividuOrig of every link of the event (statement "rqtEvtPropIndi").
  // Failures are always logged, never rethrown.
  static void GetIndividusEvenementPartage(KLibDatabaseFiler* connexion, int codeId, std::vector<int>& persons);
  // Number of citations (rows of LiensSourceEvenement) of the event; 0 on failure.
  int CountSources(int codeId);

  // ---- Lookups by owner and type ----
  // The person's events for a kind: 0 all, 1 person types, 2 person types but the main ones,
  // 3 the main person types, 7 only the shared events the person is linked to (no order),
  // 8 facts in the user's order of sections, 10 own person events not shared, 11 all with the
  // events of the person's unions; any other kind all own events. Kinds 0, 1, 2, 7 and 11 add
  // the shared events the person is linked to. Private events only when asked.
  void GetEvenementsOfIndividu(std::vector<int>& out, int xrefIndividu, int kind, bool avecPrivees);
  // The union's events: kind 6 the main union types, 5 the others, any other kind all.
  void GetEvenementsOfUnion(std::vector<int>& out, int xrefUnion, int kind, bool avecPrivees);
  // The owner's events of the type that are not shared, plus for a shareable type the shared
  // events of the type the owner is linked to; ordered by DateTri (undated first).
  void GetEvenementsOfType(std::vector<int>& out, int xrefOwner, EKLibTypeEvenements type);
  // The first of GetEvenementsOfType, 0 when none.
  int GetFirstEvenementOfType(int xrefOwner, EKLibTypeEvenements type);
  // For each owner in order, its events of the type appended (out is not emptied).
  void GetEvenementsOfTypeForProprietaires(std::vector<int>& out, const std::vector<int>& owners,
                                           EKLibTypeEvenements type);
  // The person's own events (facts left out), its unions' events and the shared events it is
  // linked to, private ones included (statement "EventsIndiUnionsIdForIndiID").
  void GetEvenementsIndiUnions(std::vector<int>& out, int xrefIndividu);
  // The events of the person's unions other than types 59, 61 and 68.
  void GetEvenementsUnionsOfIndividu(std::vector<int>& out, int xrefIndividu);
  // The union's first event of type 54, 55, 65 or 67, dated first; 0 when none.
  int GetMainEventSeparation(int xrefUnion);
  // The distinct persons linked to a shared event, without personToLeaveOut (when above 0);
  // ordered by name (existing persons only) when asked.
  void GetIndividusOfEvenement(std::vector<int>& out, int codeId, int personToLeaveOut, bool ordonnes);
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
  bool DeleteEvenementsOfUnion(int xrefUnion);
};
