#pragma once
// The event or fact of a family file: the field set made persistent. Saving recomputes the
// derived columns (upper-case forms, day of the year, normalised time, sort key) and keeps the
// participant link of a shared event; the event switches between owned and shared and changes
// its type. Also the chronological order of a list of events.
//
// An event belongs to one person (XrefIndividuProprio) or one union (XrefUnionProprio). A
// shared event is a person event that several persons share: it keeps one owner and each
// person who shares it is linked to it with the role 114, participant.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibEvenementFields.h"

class KLibDate;
class KLibRechercheEvenement;
class KLibSession;

class KLibEvenement : public KLibEvenementFields {
 public:
  // Clear; a codeId other than 0 is loaded, otherwise the mask is full (a new event).
  KLibEvenement(KLibDatabaseFiler* connexion, int codeId);
  KLibEvenement(const KLibEvenement& other);
  KLibEvenement& operator=(const KLibEvenement& other);
  ~KLibEvenement() override;

  // Full mask; codeId 0 changes nothing else; otherwise Clear, CodeID set and the whole row
  // read (linked persons included).
  void Load(int codeId) override;
  // Derived columns recomputed, the row written, the participant link of a shared event made
  // (XrefIndiEvtPartage), the change notified (kind 2). For a record loaded by mask only the
  // derivations whose sources were loaded run, and only the loaded columns are written.
  // False when the row or the participant link could not be written; then neither was (a new
  // event keeps CodeID 0).
  [[nodiscard]] bool Save() override;
  // Save without the participant link and without the change notice (GEDCOM import).
  [[nodiscard]] bool SaveImport();
  // The field-set clear, then XrefIndiEvtPartage 0.
  void Clear() override;

  // ---- Setters (store only, nothing written) ----
  void SetEventType(EKLibTypeEvenements type) { _SetEventType(type); }
  void SetTitre(const std::string& text) { _SetTitre(text); }
  void SetDateGed(const std::string& text) { _SetDateGed(text); }
  void SetTimeGed(const std::string& text) { _SetTimeGed(text); }
  void SetCause(const std::string& text) { _SetCause(text); }
  void SetPrivate(bool isPrivate) { _SetPrivate(isPrivate); }
  void SetAgeLui(const std::string& text) { _SetAgeLui(text); }
  void SetAgeElle(const std::string& text) { _SetAgeElle(text); }
  void SetAgeSurActe(const std::string& text) { _SetAgeSurActe(text); }
  void SetXrefLieu(int xref) { _SetXrefLieu(xref); }
  void SetXrefSubdivision(int xref) { _SetXrefSubdivision(xref); }
  void SetRechercheActe(EKLibEventRechercheActe state) { _SetRechercheActe(state); }
  void SetXrefInfosRecherche(int xref) { _SetXrefInfosRecherche(xref); }
  void SetShared(bool shared) { _SetShared(shared); }
  void SetDateTri(double dateTri) { _SetDateTri(dateTri); }
  void SetJourDeLAnnee(int day) { _SetJourDeLAnnee(day); }
  void SetTitreUCD(const std::string& text) { _SetTitreUCD(text); }
  void SetShowInTypesList(bool show) { _SetShowInTypesList(show); }
  void SetCauseUCD(const std::string& text) { _SetCauseUCD(text); }
  void SetXrefIndividuProprio(int xref) { _SetXrefIndividuProprio(xref); }
  void SetXrefUnionProprio(int xref) { _SetXrefUnionProprio(xref); }

  // ---- Sharing ----
  int GetXrefIndiEvtPartage() const { return mXrefIndiEvtPartage; }
  void SetXrefIndiEvtPartage(int xref) { mXrefIndiEvtPartage = xref; }
  // When XrefIndiEvtPartage is 0 or less: the first person sharing the event (if any).
  void CheckXrefIndiEvtPartage();
  // Shares or unshares the event; person keeps the event when it stops being shared. Sharing
  // a union residence (64) turns it into a shared person residence (30). Nothing when the
  // state is already the one asked. False when a write failed.
  [[nodiscard]] bool ChangeShared(bool shared, int xrefIndividu);
  // False, nothing changed, when the event is shared and the type may not be; otherwise the
  // type and title are set and the event saved.
  [[nodiscard]] bool ChangeType(EKLibTypeEvenements type, const std::string& titre);
  // XrefInfosRecherche above 0.
  bool HasInfosRecherche() const { return mXrefInfosRecherche > 0; }
  // The record-search entry of the event, built and loaded on first use when
  // XrefInfosRecherche is above 0 and kept (only Clear forgets it); empty when there is none.
  std::shared_ptr<KLibRechercheEvenement> GetRechercheEvenement();

  // ---- Place and subdivision (KLibEvenementLieu.cpp); the event itself is not saved ----
  // The event takes the place; a subdivision it had is carried over to the new place: the
  // place's subdivision of the same title, else a copy made for the place. Without a place
  // (0), an empty place is created for the subdivision.
  void ChangeXrefLieu(int xrefLieu);
  // Gives the event the subdivision of that title (trimmed; empty: no subdivision) in its
  // place, creating it when needed (and an empty place when the event has none). When the
  // event's current subdivision must be renamed but other events use it, nothing changes and
  // the number of events using it is the answer (the caller asks the user); -1 when they
  // could not be counted; otherwise 0.
  int SetSubdivisionByTitre(const std::string& titre);

  // Day of the year of the date's Gregorian equivalent, counted in a leap year (1 March is
  // always 61), 1 to 366; 0 when the date gives no day and month.
  static int ComputeJourDeLAnnee(const KLibDate& date);

  // ---- Chronological order ----
  // out emptied, then the events of in (loaded in full) in chronological order: dated events
  // by date with fixed tie-breaks by type, undated ones inserted where their type places them.
  static void TriChronologique(KLibSession* session, std::vector<std::shared_ptr<KLibEvenement>>& out,
                               const std::vector<std::shared_ptr<KLibEvenement>>& in);
  // The CodeIDs of the events in TriChronologique order, appended to out.
  static void TriChronologiqueXref(KLibSession* session, std::vector<int>& out,
                                   const std::vector<std::shared_ptr<KLibEvenement>>& in);
  // Whether a comes before b (the order of the dated events).
  static bool CompareEvenements(const KLibEvenement& a, const KLibEvenement& b);

 private:
  // Save steps shared by Save and SaveImport.
  [[nodiscard]] bool SaveEvenement(bool withParticipant);

  int mXrefIndiEvtPartage = 0;
  std::shared_ptr<KLibRechercheEvenement> mRechercheEvenement;
};
