#pragma once
// The field set of one event or fact of a family file (one row of table Evenements): type,
// date with its sort keys, place and subdivision, title and cause, ages written on the
// record, research state, owner (a person or a union), sharing state and the persons the
// event belongs to. KLibEvenement builds the full event on it; callers that need only a few
// columns of many events build the field set alone and load it by mask.
//
// Load flags: every field is guarded by one bit of a set of 32 (the mask). A getter whose bit
// is clear answers the empty value of its type ("", 0, 0.0, false); setters never touch the
// mask. A full load, and a new event, have every bit set; a masked load sets exactly the bits
// asked for (the two owner bits 27 and 28 always together).

#include <bitset>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "database/KLibEvenementTypes.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyEtiquette.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"

class KLibDate;
class KLibSession;

using KLibEvenementMask = std::bitset<32>;

// Bits of the mask, one per column of Evenements (0, 30 and 31 guard nothing).
enum EKLibEvenementBit : int {
  kEvtBitDateCreation = 1,
  kEvtBitDateModification = 2,
  kEvtBitEventType = 3,
  kEvtBitXrefLieu = 4,
  kEvtBitDateTri = 5,
  kEvtBitDateGed = 6,
  kEvtBitTimeGed = 7,
  kEvtBitJourDeLAnnee = 8,
  kEvtBitXrefSubdivision = 9,
  kEvtBitTitre = 10,
  kEvtBitTitreUCD = 11,
  kEvtBitTriTitreUCD = 12,
  kEvtBitTriTypeUCD = 13,
  kEvtBitShowInTypesList = 14,
  kEvtBitAgeSurActe = 15,
  kEvtBitAgeLui = 16,
  kEvtBitAgeElle = 17,
  kEvtBitCause = 18,
  kEvtBitCauseUCD = 19,
  kEvtBitRechercheActe = 20,
  kEvtBitPrivate = 21,
  kEvtBitNombreMedias = 22,
  kEvtBitNombreTemoins = 23,
  kEvtBitNombreSources = 24,
  kEvtBitXrefNote = 25,
  kEvtBitShared = 26,
  kEvtBitXrefIndividuProprio = 27,
  kEvtBitXrefUnionProprio = 28,
  kEvtBitXrefInfosRecherche = 29,
};

// Every bit set.
KLibEvenementMask KLibEvenementFullMask();
// A mask of the given bits.
KLibEvenementMask KLibEvenementMaskOf(std::initializer_list<int> bits);

class KLibEvenementFields : public KLibObjetDb,
                            public KLibPropertyNote,
                            public KLibPropertyMedias,
                            public KLibPropertyEtiquette {
 public:
  // Cleared fields, empty mask: every getter answers its empty value until SetMask or a load.
  explicit KLibEvenementFields(KLibDatabaseFiler* connexion);
  // As above, then LoadMask(codeId, mask).
  KLibEvenementFields(KLibDatabaseFiler* connexion, int codeId, const KLibEvenementMask& mask);
  // Copies the base, the mix-ins, the mask, every field and the linked persons.
  KLibEvenementFields(const KLibEvenementFields& other);
  KLibEvenementFields& operator=(const KLibEvenementFields& other);
  ~KLibEvenementFields() override;

  // ---- Record operations ----
  // The timestamps when their bit (1, 2) is set, else "".
  std::string GetDateCreation() const override;
  std::string GetDateModification() const override;
  // LoadMask(codeId, full mask).
  void Load(int codeId) override;
  // The bare field set writes nothing.
  [[nodiscard]] bool Save() override;
  // Base, note, media and label clears, then every field to its cleared value (research state
  // from the preference kPrefsDefaultRechercheSource). The mask does not change.
  void Clear() override;
  // XrefNote when bit 25 is set, else 0.
  int GetXrefNote() const override;
  // The media-link query of events on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  // codeId 0: the mask becomes the full mask, nothing is read. Otherwise Clear, CodeID set,
  // and the event query reads the columns of the mask (owner bits coupled); the mask becomes
  // the mask asked for, whether or not the row exists.
  void LoadMask(int codeId, const KLibEvenementMask& mask);
  const KLibEvenementMask& GetMask() const { return mMask; }
  void SetMask(const KLibEvenementMask& mask) { mMask = mask; }
  bool HasBit(int bit) const { return mMask.test(static_cast<size_t>(bit)); }

  // ---- Getters (empty value while the bit is clear) ----
  EKLibTypeEvenements GetEventType() const;
  int GetXrefLieu() const;
  double GetDateTri() const;
  std::string GetDateGed() const;
  std::string GetTimeGed() const;
  int GetJourDeLAnnee() const;
  int GetXrefSubdivision() const;
  std::string GetTitre() const;
  std::string GetTitreUCD() const;
  bool GetShowInTypesList() const;
  std::string GetAgeSurActe() const;
  std::string GetAgeLui() const;
  std::string GetAgeElle() const;
  std::string GetCause() const;
  std::string GetCauseUCD() const;
  EKLibEventRechercheActe GetRechercheActe() const;
  bool GetPrivate() const;
  bool GetShared() const;
  int GetXrefIndividuProprio() const;
  int GetXrefUnionProprio() const;
  int GetXrefInfosRecherche() const;
  // The Shared field whatever the mask.
  bool IsSharedEvent() const { return mShared; }

  // ---- Raw setters: store the value, nothing else ----
  void _SetEventType(EKLibTypeEvenements type) { mEventType = type; }
  void _SetXrefLieu(int xref) { mXrefLieu = xref; }
  void _SetDateTri(double dateTri) { mDateTri = dateTri; }
  void _SetDateGed(const std::string& text) { mDateGed = text; }
  void _SetTimeGed(const std::string& text) { mTimeGed = text; }
  void _SetJourDeLAnnee(int day) { mJourDeLAnnee = day; }
  void _SetXrefSubdivision(int xref) { mXrefSubdivision = xref; }
  void _SetTitre(const std::string& text) { mTitre = text; }
  void _SetTitreUCD(const std::string& text) { mTitreUCD = text; }
  void _SetTriTitreUCD(const std::string& text) { mTriTitreUCD = text; }
  void _SetTriTypeUCD(const std::string& text) { mTriTypeUCD = text; }
  void _SetShowInTypesList(bool show) { mShowInTypesList = show; }
  void _SetAgeSurActe(const std::string& text) { mAgeSurActe = text; }
  void _SetAgeLui(const std::string& text) { mAgeLui = text; }
  void _SetAgeElle(const std::string& text) { mAgeElle = text; }
  void _SetCause(const std::string& text) { mCause = text; }
  void _SetCauseUCD(const std::string& text) { mCauseUCD = text; }
  void _SetRechercheActe(EKLibEventRechercheActe state) { mRechercheActe = state; }
  void _SetPrivate(bool isPrivate) { mPrivate = isPrivate; }
  void _SetNombreMedias(int count) { mNombreMedias = count; }
  void _SetNombreTemoins(int count) { mNombreTemoins = count; }
  void _SetNombreSources(int count) { mNombreSources = count; }
  void _SetShared(bool shared) { mShared = shared; }
  void _SetXrefIndividuProprio(int xref) { mXrefIndividuProprio = xref; }
  void _SetXrefUnionProprio(int xref) { mXrefUnionProprio = xref; }
  void _SetXrefInfosRecherche(int xref) { mXrefInfosRecherche = xref; }

  // ---- Type predicates (codes and groups: database/KLibEvenementTypes.h) ----
  // Below 53.
  static bool IsIndividualEvent(EKLibTypeEvenements type) { return type < 53; }
  // 54 to 83.
  static bool IsUnionEvent(EKLibTypeEvenements type) { return type >= 54 && type <= 83; }
  // Above 85.
  static bool IsFact(EKLibTypeEvenements type) { return type > 85; }
  // Not one of the main birth, death and union types 4, 8, 12, 6, 59, 61, 68, 69.
  static bool IsPartageableType(EKLibTypeEvenements type);
  // (IsPartageableType and IsIndividualEvent) or 64.
  static bool IsPartageable(EKLibTypeEvenements type);
  bool IsIndividualEvent() const { return IsIndividualEvent(mEventType); }
  bool IsUnionEvent() const { return IsUnionEvent(mEventType); }
  bool IsFact() const { return IsFact(mEventType); }
  bool IsPartageableType() const { return IsPartageableType(mEventType); }
  bool IsPartageable() const { return IsPartageable(mEventType); }

  // ---- Main-event types chosen in the preferences (default 0) ----
  // kPrefsDefaultEventNaissance: 1 gives 8, else 4.
  static int GetTypeMainNaissance(KLibSession* session);
  // kPrefsDefaultEventDeces: 1 gives 6, else 12.
  static int GetTypeMainDeces(KLibSession* session);
  // kPrefsDefaultEventUnion: 1 gives 68, 2 gives 59, 3 gives 69, else 61.
  static int GetTypeMainUnion(KLibSession* session);

  // ---- Persons the event belongs to ----
  // Appends every linked person to list, in order.
  void GetLiensIndividus(std::vector<int>& list) const;
  // Without owner the person becomes the owner; then it is appended unless present.
  void AddLienIndividu(int xrefIndividu);
  // Removes the person; when it was the owner, the first remaining person (or 0) becomes it.
  void RemoveLienIndividu(int xrefIndividu);
  // Owner 0, no linked person.
  void ClearLiensIndividus();

  // ---- Citations, witnesses and dates ----
  // The event has at least one row of LiensSourceEvenement.
  bool HasSource();
  // list emptied, then the event's citations whose source is not private, ordered by evidence
  // rating (best first).
  void GetCitations(std::vector<int>& list);
  // The first of GetCitations; 0 when none.
  int GetFirstCitation();
  // list emptied, then the source of every citation of the event (private sources included).
  void GetSources(std::vector<int>& list);
  // Dated, and every completeness criterion switched on in the preferences met (place, research
  // state, precise date, a citation of a non-private source, direct evidence).
  bool IsEvenementComplet();
  // 0, 1 or 2: none, some or all of the criteria switched on met (the date always counts; the
  // direct evidence only when the event has a citation). 0 for an event without CodeID.
  int NiveauCompletude();
  // list emptied, then the XrefIndividuOrig of every person-event link of the event.
  void GetIndividusLies(std::vector<int>& list);
  // The event has at least one person-event link.
  bool HasTemoin();
  // Parses DateGed into date, then sets its time from TimeGed.
  void GetDate(KLibDate& date) const;
  // 0 for an empty DateGed; otherwise the Gregorian year of the date, 0 when not valid.
  int GetGregorianYear() const;
  // 31, 30 or 29 (February, leap years not considered); 0 outside 1 to 12.
  static int NombreDeJoursDansLeMois(int month);
  // The place (XrefLieu above 0) has both coordinates, else the subdivision (XrefSubdivision
  // above 0) has them.
  bool IsLocalized() const;

  // ---- Display texts (KLibEvenementTextes.cpp) ----
  // Styles of symbol (symboleGen): 0 the title and the localised colon text, 1 the
  // abbreviation and the colon text, 2 the text symbol ("" for other types), 3 none, 4 the
  // text symbol ("•" for other types), 5 the abbreviation ("•" for other types), 6 the plain
  // symbol ("" for other types), 7 the plain symbol ("•" for other types), 8 the HTML symbol
  // ("" for other types). Date formats are those of KLibDate::GetString, place layouts those
  // of KLibLieu::StrLieu.
  // Titre (its first letter raised with capitale), else the name of the type.
  std::string StrTitre(bool capitale) const;
  // The title and the capitalised type name: "type (title)" or "title (type)"; the type name
  // alone without a title.
  std::string StrTitreEtType(bool typeDAbord) const;
  // The localised abbreviation of the type; for other types "•" with marqueParDefaut, else "".
  std::string StrAbreviation(bool marqueParDefaut) const;
  std::string StrSymbole(int symboleGen) const;
  // The localised research state of the event's record ("" for an unknown state).
  std::string StrRechercheActe() const;
  // "" for an unsaved event; otherwise the symbol (followed by a blank when not empty), then
  // the date in the format.
  std::string StrDate(int format, bool withCalendar, bool enGregorien, int symboleGen) const;
  // StrDate(1, true, false, 3).
  std::string StrDateSlashUnChiffre() const;
  // StrDate(9, true, false, 3): the year with its qualifier.
  std::string StrSymboleAnnee() const;
  // The weekday of the date (format 10, or 5 for French republican and Hebrew dates), between
  // brackets when asked and not empty. The second flag has no effect.
  std::string StrJourSemaine(bool entreParentheses, bool unused = false) const;
  // The time of the event in format 14; "" without a readable time.
  std::string StrHeure() const;
  // The place in the layout; with withSubdivision the subdivision's title is added (intitule
  // 1: "place, subdivision", else "subdivision - place", the title alone without a place).
  std::string StrLieu(int layout, int intitule, bool withSubdivision) const;
  // "" for an unsaved event; otherwise "date - place" (either alone when the other is empty),
  // preceded by the symbol and a blank when the symbol is not empty.
  std::string StrEvenement(int formatDate, bool withCalendar, bool enGregorien, int formatLieu, int symboleGen,
                           bool withSubdivision) const;
  // Where a media is used: the localised word for a fact or for an event.
  std::string StrUtilisationMedia() const;
  // Where a media is used, in detail: "title (type) - persons" (StrPartage(false, 0)); for a
  // shared event the persons one by one with their dates, at most nine, " & ..." when more
  // follow; "" for a shared event without persons.
  std::string StrUtilisationMediaDetail() const;
  // The persons of the event, each labelled by (ordreNP, avecDates): surname first with the
  // short dates, surname first, with the dates, or the plain label. A shared event lists its
  // linked persons (by name) joined by " & "; with 2 <= maxNoms < their number only the first
  // maxNoms - 1 are written, then " & " and the localised count of the others. A person event
  // or fact gives its owner; a union event "husband & wife".
  std::string StrProprietaires(bool ordreNP, bool avecDates, int maxNoms) const;
  // StrProprietaires(ordreNP, true, maxNoms).
  std::string StrPartage(bool ordreNP, int maxNoms) const;
  // The tooltip of the event seen from the person: for a union event a first line with the
  // union's number among the person's unions and the spouse; then the title and type, a
  // fact's cause, the date and place (layout 17), and the event's note shortened to 255
  // characters under its heading. The age of the person (or of the spouses) at the event is
  // not written: the person's age wording is not available to the event yet.
  std::string StrTooltip(int xrefIndividu);
  // MakeEventTypeUniqueKey(EventType, Titre), or with StrTitre(true) when there is no title.
  std::string GetEventTypeUniqueKey() const;
  // The type code in decimal, followed by "-" and the text when the text is not empty.
  static std::string MakeEventTypeUniqueKey(int type, const std::string& texte);
  // The written date of documents (the words a sentence needs before a date: on the day, in
  // the month or year, between, after, before, about, in the application language); "" for
  // an undated event and for a fact. A date text that cannot be rewritten gives DateGed.
  std::string DateRedigee(int format, bool enGregorien) const;

 protected:
  KLibEvenementMask mMask;
  EKLibTypeEvenements mEventType = kEvtBAPL;
  int mXrefLieu = 0;
  double mDateTri = 0.0;
  std::string mDateGed;
  std::string mTimeGed;
  int mJourDeLAnnee = 0;
  int mXrefSubdivision = 0;
  std::string mTitre;
  std::string mTitreUCD;
  std::string mTriTitreUCD;
  std::string mTriTypeUCD;
  bool mShowInTypesList = true;
  std::string mAgeSurActe;
  std::string mAgeLui;
  std::string mAgeElle;
  std::string mCause;
  std::string mCauseUCD;
  EKLibEventRechercheActe mRechercheActe = kRechercheActeNePasRechercher;
  bool mPrivate = false;
  int mNombreMedias = 0;
  int mNombreTemoins = 0;
  int mNombreSources = 0;
  bool mShared = false;
  int mXrefIndividuProprio = 0;
  int mXrefUnionProprio = 0;
  int mXrefInfosRecherche = 0;
  std::vector<int> mLiensIndividus;

 private:
  // The event query reads and writes the fields themselves (the upsert of a full record).
  friend class KLibRequeteEvenement;
  // The field-set part of Clear (fields only; the bases are cleared by Clear itself).
  void ClearFields();
};
