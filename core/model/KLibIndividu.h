#pragma once
// The person record of the core: the field set (KLibIndividuFields) made persistent, with the
// caches and the behaviour of a person.
//
// Where the members are defined:
//   KLibIndividu.cpp            construction, copies, load, partial load, clear, save, the
//                               profession links, setters
//   KLibIndividuNoms.cpp        names, first names and sex; the surname and first-name texts
//                               the other operations rely on
//   KLibIndividuEvenements.cpp  main events, event lists, dates and ages
//   KLibIndividuValueLists.cpp  the value lists of the coded fields (base KLibIndividuValueLists)
//   KLibIndividuTextes.cpp      the date and place texts of the main events
//   KLibIndividuLibelles.cpp    the labels (with the label cache of lists, KLibCacheLibelles)
//   KLibIndividuSosa.cpp        the Sosa number and its texts, the completeness states and
//                               tooltip
//   KLibIndividuLiens.cpp       first event of a type, event and person links, citations,
//                               media count, outside reference, research note
//   (the family relations are defined with the union records)
//
// A person is new (CodeID 0, every flag of the mask set), fully loaded (full mask), partially
// loaded (partial mask: for reading; saving it writes only the loaded columns) or cleared
// (empty mask). The caches (usual first name, Sosa number, main events, research note) fill
// on first use and empty on Clear and Load.

#include <memory>
#include <string>
#include <vector>

#include "model/KLibEvenementListes.h"
#include "model/KLibIndividuFields.h"
#include "model/KLibIndividuValueLists.h"
#include "session/KLibPrefsKeys.h"

class KLibDatabaseFiler;
class KLibSession;
class KLibEvenement;
class KLibNom;
class KLibNote;
class KLibPrenom;
class KLibUnion;
class KLibDate;
class KLibCacheLibelles;

class KLibIndividu : public KLibIndividuFields, public KLibIndividuValueLists {
 public:
  // Builds the field set on the connection and clears it. codeId 0: a new person with every
  // flag set. Otherwise the partial load (partiel) or the full load of codeId.
  KLibIndividu(KLibDatabaseFiler* connexion, int codeId, bool partiel = false);
  // Copies every field and the mask; the cached records are shared, not reloaded.
  KLibIndividu(const KLibIndividu& other);
  KLibIndividu& operator=(const KLibIndividu& other);
  ~KLibIndividu() override;

  // The session taken from the connection at construction.
  KLibSession* GetSession() const { return mSession; }

  // ---- Load, save, clear ----
  // Clear, CodeID = codeId, the whole row read (full mask, also without a row); the
  // first names without comments recomputed; the usual first-name cache forgotten.
  void Load(int codeId) override;
  // Clear, CodeID = codeId, only the fields of KLibIndividuFields::MaskPartiel() read.
  void LoadPartiel(int codeId);
  // The same as LoadPartiel.
  void LoadPartielRapide(int codeId);
  // The field-set clear, the age word lists of the session built once, the caches emptied.
  void Clear() override;
  // Recomputes the upper-case forms of the loaded texts, writes the row (inserted when CodeID
  // is 0), rebuilds the first-name links from Prenoms and, when the profession text changed,
  // the profession links. A partially loaded person writes only its loaded columns and keeps
  // its first-name and profession links unless Prenoms / Profession were loaded. The row, its
  // full-text row and its links are written in one savepoint: false when any of them could
  // not be written, and then none was (after a failed insert the CodeID stays 0).
  [[nodiscard]] bool Save() override;
  // Save for the GEDCOM import: no reading of the stored profession, the profession links
  // always rebuilt.
  [[nodiscard]] bool SaveImport();
  // A profession of the dictionary got a new text: ProfessionUCD recomputed, the row written,
  // the profession links rebuilt, all in one savepoint (false, and nothing written, when a
  // step failed).
  [[nodiscard]] bool SaveProfession();
  // Deletes the person's profession links, then links the professions named by Profession.
  // False when a write failed.
  [[nodiscard]] bool UpdateLiensProfessions();
  // Appends (out is not emptied) the media of one family of owners, private media included,
  // owner by owner, then Ordre, undated last, date, file name: 0 the person, 1 its unions
  // with both spouses (user order), 2 its surnames, 3 its first names, 4 its professions,
  // 5 the places of its and its unions' events, 6 the sources cited by those events, 7 all
  // its events (shared ones included), 8 its events of types below 53 and shared ones, 9 its
  // events of types 4, 8, 12 and 6, 10 every event of those unions, 11 their main events
  // (59, 61, 68, 69). Any other kind appends nothing.
  void GetXrefMedias(std::vector<int>& out, EKLibMediaKind kind) override;
  // Debug text: "------------\n", "mCodeID : %d\n", "mNomTri : %s\n", "mPrenoms : %s\n",
  // "------------\n".
  std::string StrDump() const;

  // ---- Setters: store the value, nothing else (the mask is not touched) ----
  void SetSexe(EKLibSexe value) { _SetSexe(value); }
  void SetPrenoms(const std::string& value) { _SetPrenoms(value); }
  void SetProfession(const std::string& value) { _SetProfession(value); }
  void SetPrefixe(const std::string& value) { _SetPrefixe(value); }
  void SetSuffixe(const std::string& value) { _SetSuffixe(value); }
  void SetSurnom(const std::string& value) { _SetSurnom(value); }
  void SetTitre(const std::string& value) { _SetTitre(value); }
  void SetNumero(const std::string& value) { _SetNumero(value); }
  void SetFiliation(EKLibFiliation value) { _SetFiliation(value); }
  void SetSignature(EKLibSignature value) { _SetSignature(value); }
  void SetConfidentiel(bool value) { _SetConfidentiel(value); }
  void SetMarque(bool value) { _SetMarque(value); }
  void SetSecondaire(bool value) { _SetSecondaire(value); }
  void SetSansPosterite(bool value) { _SetSansPosterite(value); }
  void SetSansAlliance(bool value) { _SetSansAlliance(value); }
  void SetPereIntrouvable(bool value) { _SetPereIntrouvable(value); }
  void SetMereIntrouvable(bool value) { _SetMereIntrouvable(value); }
  void SetFicheComplete(bool value) { _SetFicheComplete(value); }
  void SetFicheCoherente(bool value) { _SetFicheCoherente(value); }
  void SetXrefNoteRecherche(int value) { _SetXrefNoteRecherche(value); }
  void SetXrefPere(int value) { _SetXrefPere(value); }
  void SetXrefMere(int value) { _SetXrefMere(value); }
  void SetXrefUnionParents(int value) { _SetXrefUnionParents(value); }
  // Setting a main-event code id does not touch the cached main event.
  void SetXrefMainEventNaissance(int value) { _SetXrefMainEventNaissance(value); }
  void SetXrefMainEventDeces(int value) { _SetXrefMainEventDeces(value); }
  void SetMainEventNaissanceTri(double value) { _SetMainEventNaissanceTri(value); }
  void SetMainEventDecesTri(double value) { _SetMainEventDecesTri(value); }
  void SetNoms(const std::string& value) { _SetNoms(value); }
  void SetNomsUCD(const std::string& value) { _SetNomsUCD(value); }
  void SetNomTri(const std::string& value) { _SetNomTri(value); }
  void SetPrenomsUCD(const std::string& value) { _SetPrenomsUCD(value); }
  void SetProfessionUCD(const std::string& value) { _SetProfessionUCD(value); }
  void SetPrefixeUCD(const std::string& value) { _SetPrefixeUCD(value); }
  void SetSuffixeUCD(const std::string& value) { _SetSuffixeUCD(value); }
  void SetSurnomUCD(const std::string& value) { _SetSurnomUCD(value); }
  void SetTitreUCD(const std::string& value) { _SetTitreUCD(value); }
  void ResetXrefMainEventNaissanceID() { _SetXrefMainEventNaissance(0); }
  void ResetXrefMainEventDecesID() { _SetXrefMainEventDeces(0); }
  // The cached main birth (death) event is forgotten and its code id becomes 0.
  void ResetMainEventNaissance();
  void ResetMainEventDeces();

  // ---- Names, first names and sex ----
  // list emptied, then the first-name records of Prenoms in order (missing first-name rows
  // created, default sexes completed). With save, the person's first-name links are rebuilt.
  // Prenoms is stored back with its quotes attached or removed (the person is not saved).
  void DecodePrenoms(std::vector<std::shared_ptr<KLibPrenom>>& list, bool save);
  // Makes that first name the usual one (quotes in Prenoms for files of version 303 and
  // later, the Usuel mark of the link).
  void ChangePrenomUsuel(int xrefPrenom);
  // Takes a retyped first-names text and records the user's letter case in the first names.
  void ChangePrenomsAndUppercaseByUserWithSaisie(const std::string& saisie);
  // The person's sex becomes the default sex of its first first name (when it has one).
  void ChangeSexeWithPrenom();
  // 'm', 'f' or '?' from a localised abbreviation.
  static EKLibSexe SexeFromAbreviation(KLibSession* session, const std::string& text);
  // The localised abbreviation of a sex code (the undetermined one for any other code).
  static std::string StrAbreviationSexe(KLibSession* session, int sexe);
  // The abbreviation of GetSexe(); "" when the sex was not loaded.
  std::string StrAbreviationSexe() const;
  // Replaces the person's surnames by those of a "/"-separated text (found or created), then
  // writes Noms, NomsUCD and NomTri as RefreshNoms does.
  void SetNomsFromString(const std::string& text);
  // Recomputes Noms, NomsUCD and NomTri from the surname links as stored (read again: links
  // written by others are taken) and writes them to the row.
  void RefreshNoms();
  // Replaces the person's surname links by the surnames ids, in that order, and holds them:
  // GetXrefNoms and WriteNomsColumns then answer without reading the links back. The display
  // texts are taken from rows (surname rows the caller has in hand) or from the surnames the
  // person already holds; any other is read when needed. False when the links could not be
  // written (the former ones stay).
  [[nodiscard]] bool LinkNoms(const std::vector<int>& ids, const std::vector<KLibNom>& rows = {});
  // Recomputes Noms, NomsUCD and NomTri from the surname links (those held, else read) and
  // writes them to the row.
  void WriteNomsColumns();
  // Declares the stored row of this person as one its caller has just inserted, without any
  // surname, first-name or profession link (the import's empty row of a person): until links
  // are written, none is read or deleted. Only for a row of which that is true.
  void DeclareWithoutLinks();
  // Whether the surnames of a "/"-separated text are exactly the person's, in order.
  bool IsMemesNoms(const std::string& text);
  // The first / second piece of a "/"-separated surnames text, trimmed; "" when none.
  static std::string GetNomPereFromNoms(const std::string& text);
  static std::string GetNomMereFromNoms(const std::string& text);
  // Any of Marque, Confidentiel, Secondaire, SansAlliance, SansPosterite.
  bool HasFlags() const;

  // ---- Surname and first-name texts ----
  // The usual first name's code id, read once (0 when none).
  int GetPrenomUsuelID();
  // out emptied, then the person's surname ids in their order (held ones when this object
  // wrote them or knows there are none, else read).
  void GetXrefNoms(std::vector<int>& out);
  // Prefixe (0x01), the surnames (" " or " / " with 0x80 between them), Suffixe (0x02).
  std::string StrNomsFlags(int options);
  std::string StrNoms(bool withSeparators);
  // StrToUCD(Prenoms, 5).
  std::string StrPrenomsUCD() const;
  // StrPrenomsUCD without the comments in parentheses; "ÿÿÿÿ" when nothing is left.
  std::string StrPrenomsUCDWithoutCommentaire() const;
  const std::string& GetPrenomsUCDWithoutComment() const { return mPrenomsUCDWithoutComment; }
  std::string StrFiliation() const;
  std::string StrSignature() const;

  // ---- Main events ----
  // The cached main birth (death) event, loaded on first use when its code id is above 0;
  // empty without connection or without main event.
  std::shared_ptr<KLibEvenement> GetMainEventNaissance();
  std::shared_ptr<KLibEvenement> GetMainEventDeces();
  // Replaces the cached main birth event (the code id is not changed).
  void SetMainEventNaissance(const std::shared_ptr<KLibEvenement>& evenement);
  // The date (place) text of the main birth or death event, as the event's StrDate (StrLieu)
  // writes it with the same arguments; "" without that event (KLibIndividuTextes.cpp).
  std::string StrDateNaissance(int format, bool withCalendar, bool enGregorien, int symboleGen);
  std::string StrDateDeces(int format, bool withCalendar, bool enGregorien, int symboleGen);
  std::string StrLieuNaissance(int layout, int intitule, bool withSubdivision);
  std::string StrLieuDeces(int layout, int intitule, bool withSubdivision);
  // The birth text when XrefMainEventNaissance is above 0, the death text when
  // XrefMainEventDeces is above 0: "birth - death" with both, the one present alone, "" with
  // none.
  std::string StrDatesNaissanceDeces(int format, bool withCalendar, bool enGregorien, int symboleGen);

  // ---- Event lists (private events included) ----
  // The person's events of a group, in chronological order.
  void GetEvenementsPropres(std::vector<int>& list, EKLibIndividuEvenements group);
  // The person's facts in the order of the user's headings.
  void GetXrefEvenements(std::vector<int>& list);
  void GetFaits(std::vector<std::shared_ptr<KLibEvenement>>& list);
  // The events of the person and of its unions in chronological order; with sansPartageables
  // only the main types.
  void GetEvenementsPersonneEtUnions(std::vector<int>& list, bool sansPartageables);
  void GetEvenements(std::vector<std::shared_ptr<KLibEvenement>>& list);
  void GetEvenementsGroupe(std::vector<std::shared_ptr<KLibEvenement>>& list, EKLibIndividuEvenements group);
  void GetEvenementsPrincipaux(std::vector<std::shared_ptr<KLibEvenement>>& list);
  void GetEvenementsSecondaires(std::vector<std::shared_ptr<KLibEvenement>>& list);

  // ---- Dates and ages (sort keys in minutes; 100000000000.0 is "no date") ----
  double GetDateNaissanceTri();
  double GetDateDecesTri();
  double GetDateNaissanceEstimeeTri();
  double GetDateDecesEstimeeTri();
  // The oldest age / the youngest age for a union, in years, by the person's sex.
  int GetAgeMaxiAuDeces() const;
  int GetAgeMiniAuMariage() const;
  bool IsVivant();
  bool IsNeDepuisMoinsDe(int years);
  bool IsAgeInferieurAgeAuMariage();
  bool IsEventAfterDeath(const KLibEvenement& evenement);
  bool IsDateEqualOrAfterDeath(const std::string& dateGed);
  // The birth date that an age written in a record gives (CAL), or empty.
  std::shared_ptr<KLibDate> GetDateNaissanceFromAgeSurActe(const std::string& age, const KLibDate& dateEvenement);
  // Stores that birth date into the main birth event (created when missing). False when a
  // write failed.
  bool CheckNaissanceEventWithAgeSurActe(const std::string& age, const KLibDate& dateEvenement);

  // ---- Family relations (defined with the union records) ----
  void GetUnionsIds(std::vector<int>& out, bool ordreUtilisateur, bool avecMonoParentales,
                    bool sansConjointConfidentiel);
  void GetUnions(std::vector<std::shared_ptr<KLibUnion>>& out, bool ordreUtilisateur, bool avecMonoParentales);
  int CountUnions();
  bool HasUnions();
  int GetNumeroUnion(int xrefUnion);
  bool IsUnionsSortedByUser();
  void GetXrefConjoints(std::vector<int>& out);
  int GetXrefUnionMonoParentale();
  std::shared_ptr<KLibUnion> GetUnionMonoParentale();
  bool HasUnionMonoParentale();
  void GetXrefEnfants(std::vector<int>& out, bool ordreUtilisateur);
  void GetEnfants(std::vector<std::shared_ptr<KLibIndividu>>& out, bool ordreUtilisateur);
  void GetXrefAutresEnfants(std::vector<int>& out);
  int CountEnfants();
  bool HasEnfants();
  bool IsEnfantsSortedByUser();
  bool IsPere();
  bool IsMere();
  int GetEnfantPrincipal(int sexe, bool avecPetitsEnfants);
  bool HasParents() const;
  void GetXrefParents(std::vector<int>& out) const;
  void GetXrefGrandsParents(std::vector<int>& out);
  void GetXrefFreresSoeurs(std::vector<int>& out, bool ordreUtilisateur, bool sansLuiMeme);
  void GetAncetres(std::vector<int>& out, int generation, int generations);
  bool EstDescendantDe(int xrefIndividu);
  bool IsGrandPerePaternel();
  bool IsGrandMerePaternelle();
  bool IsGrandPereMaternel();
  bool IsGrandMereMaternelle();
  void GetXrefCouplesParents(std::vector<int>& out, bool principalEnPremier);
  bool HasPlusieursCouplesParents();
  [[nodiscard]] bool ChangerParentsPrincipaux(int xrefCoupleParents);
  bool ComputeFicheComplete(bool useStored);
  bool AreUnionsCompletes();

  // ---- Labels (KLibIndividuLibelles.cpp) ----
  // Label options (bits): 0x01 Prefixe before the surnames, 0x02 Suffixe after them, 0x04 the
  // nickname after the first names, 0x08 surnames first, 0x10 Prefixe before the first names,
  // 0x20 first names first (0x08 wins), 0x40 the main surname of a variant, 0x80 " / "
  // between surnames. First-name forms: 0 all, 1 the first, 2 the usual one (else the first),
  // 3 the first in full and the others as initials, 4 the first one's initial.
  // The cache of surname and first-name texts the labels read (see KLibCacheLibelles); a list
  // sets one cache on every person it labels. Without it (or on another connection) each
  // label reads what it needs. Copy construction shares it; Clear, Load and assignment leave
  // the record's own cache in place.
  void SetCacheLibelles(const std::shared_ptr<KLibCacheLibelles>& cache) { mCacheLibelles = cache; }
  const std::shared_ptr<KLibCacheLibelles>& GetCacheLibelles() const { return mCacheLibelles; }
  std::string StrPrefixNom();
  std::string StrPrefixNomSuffixe();
  std::string StrNomSuffixe();
  // The first surname id, 0 when none.
  int GetXrefNomPrincipal();
  // The display form with particle of the first / second surname; "" when missing.
  std::string StrNomPrincipal();
  std::string StrNomSecondaire();
  std::string StrPrenomsFlags(int options, int form);
  std::string StrPrenoms();
  std::string StrPremierPrenom();
  std::string StrPrenomUsuel();
  std::string StrPremierPrenomInitiales();
  std::string StrPrenomsSurnom(int form);
  std::string StrPrefixPrenomsSurnom(int form);
  // Prenoms as stored.
  std::string StrPrenomsUsuelGuillemets() const;
  // The "called" word agreed with the sex.
  std::string StrDit() const;
  // Surnames and first names in the order of the options, else of "kPrefsOrderNomPrenom".
  std::string StrNomPrenomsFlags(int options, int form);
  std::string StrNomPrenoms();
  std::string StrNomPrenomsOrdreNP();
  std::string StrNomPrenomsOrdrePN();
  std::string StrNomPrenomsAlt();
  // Prefixe, surnames with the suffix, first names with the nickname, in the given order;
  // kOrdreNomPreference: the preference's order.
  std::string StrPrefixeNomSuffixePrenomsSurnom(int form, EKLibOrdreNom order);
  // The name layouts with the particle of the first surname: 1 "N, F P", 2 "N (F P)", 3 "PN F",
  // 4 "N, P", 5 "N (P)", 6 "PN", any other "F PN"; trimmed.
  std::string StrNomsAvecPrefixe(int layout, int form, int options);
  // "(birth-death)" with the years of the main events (private ones left out unless
  // withPrivate); "" when neither is written.
  std::string StrDatesCourtes(bool withPrivate, bool dateFlag);
  std::string StrNomPrenomsEtDates(int form, bool nameFirst, bool withPrivate, bool dateFlag);
  std::string StrNomPrenomsAvecDates();
  std::string StrNomPrenomsDatesCourtes();
  std::string StrNomPrenomUsuelDatesCourtes();
  // Profession, " - " and Titre, either alone when the other is empty.
  std::string StrProfessionEtTitre() const;
  std::string StrProfession() const;
  // 1-based position among the brothers and sisters (user order, the person included); 0
  // when the person is not in that list.
  int GetRangEnfant();
  // The child's rank among its brothers and sisters with its ordinal ending, in the documents'
  // wording, and its filiation in lower case ("2nd child (legitimate)"); without withRank the
  // filiation alone; "" for a person without father and mother.
  std::string StrRangEnfant(bool withRank);

  // ---- Sosa number (KLibIndividuSosa.cpp) ----
  // The person's number in the Sosa numbering of the file's root person ("Num1Sosa"), read
  // from table NumerosSosa on first use and cached with the multiple flag; "0" when the
  // person has none.
  std::string GetNumeroSosa();
  bool IsSosa();
  // The root person of the numbering: Sosa number exactly "1".
  bool IsDeCujus();
  // The person is reached by several lines from the root.
  bool IsSosaMultiple();
  // The number grouped by three digits with blanks, "++" appended for a multiple one; "" for
  // a person without number.
  std::string StrSosa();
  // StrSosa after the Sosa label; "" without number.
  std::string StrSosaWithIntitule();
  // The generation of the number in decimal; "" without number.
  std::string StrGenerationSosa();
  // The number shown beside the person by "KPrefsAffichageNumeros": 0 StrSosa, 1 StrSosa and
  // Numero joined by " - ", 2 Numero, any other value "".
  std::string StrSosaAffiche();
  // By the same preference: the Sosa number (with its label when avecIntitule) and its
  // generation ("Generation" capitalised when majuscule), and Numero in modes 1 and 2.
  std::string StrSosaEtGeneration(bool avecIntitule, bool majuscule);

  // ---- Completeness (KLibIndividuSosa.cpp) ----
  // States: 0 incomplete, 1 partly complete (shown as incomplete), 2 complete, 3 not
  // applicable. Birth (naissance true) or death of the main events.
  int GetEtatNaissanceDeces(bool naissance);
  int GetEtatUnions();
  // Three lines (birth, unions, death) and, for a person marked complete, a last paragraph.
  std::string StrTooltipCompletude();

  // ---- Events, links, notes and outside reference (KLibIndividuLiens.cpp) ----
  // The first event of the type (undated first, then by date): the person's own events not
  // shared and, for a shareable type, the shared events it is linked to. Empty when none.
  std::shared_ptr<KLibEvenement> GetEvenementPrincipal(int eventType);
  // Deletes the event through the event query. False when the delete failed.
  [[nodiscard]] bool DeleteEvenement(int codeId);
  // out emptied, then the person-event links on the person's own events that are not shared
  // (with avecUnions also on its unions' events), undated events last, then by date.
  void GetXrefLiensAPourTemoin(std::vector<int>& out, bool avecUnions);
  // out emptied, then the links whose person is this one, on events not shared; same order.
  void GetXrefLiensEstTemoin(std::vector<int>& out);
  // out emptied, then the person-to-person links from or to the person.
  void GetXrefLiensIndividus(std::vector<int>& out);
  // out emptied, then the source of each of the person's citations (a source cited twice is
  // listed twice).
  void GetXrefSources(std::vector<int>& out);
  // out emptied, then the person's citations, private sources included, by evidence quality.
  void GetXrefLiensSources(std::vector<int>& out);
  // The number of the person's own media (GetXrefMedias eMediaKindOwn).
  int CountMedias();
  // The reference of the person's first external link, "" when none.
  std::string GetXternalRef();
  // Stores the reference into the person's first external link (a new link when none); the
  // version and consultation date of an existing link stay. False when the write failed.
  [[nodiscard]] bool SetXternalRef(const std::string& reference);
  // "" without reference; with avecLibelle "KVLOC_FS_NUM_FSID" formatted with it, else the
  // reference alone.
  std::string StrFSID(bool avecLibelle);
  bool HasNoteRecherche() const { return GetXrefNoteRecherche() > 0; }
  // The research note, built on first use and kept (an empty note when there is none).
  std::shared_ptr<KLibNote> GetNoteRecherche();
  bool IsNoteRecherchePrivate();
  // Deletes the research note row (and its full-text row) when there is one, then
  // XrefNoteRecherche becomes 0 (the person is not saved). The kept note object is dropped.
  // False when the delete failed.
  [[nodiscard]] bool DeleteNoteRecherche();
  // The person's note, its research note, or a note on one of its unions with both spouses.
  bool HasNoteIndiOrFam();
  // StrNomsAvecPrefixe with layout 4 for type 2, 5 for type 3, 6 for any other type.
  std::string StrNomsSelonType(int type);

  // ---- Kinship and link-type wording (KLibIndividuParente.cpp) ----
  // The name of a person-to-person link type (1 to 18) in the person's grammatical gender
  // ('f' feminine, any other code masculine): the short form for labels or the written form
  // ("Redac") for sentences, in either sense of the link; "" for any other type.
  std::string StrLienTypeSens1(int type) const;
  std::string StrLienTypeSens2(int type) const;
  std::string StrLienTypeRedacSens1(int type) const;
  std::string StrLienTypeRedacSens2(int type) const;
  // An event told from this person's point of view for the documents: its title, whose event
  // it is in relation to the person (of his mother, of her son with his wife, with his wife,
  // of a couple, of an unrelated person), then " (role)" when the person has a role in it.
  // Names are StrNomsAvecPrefixe(layout, form, 0x01 withPrefix + 0x02 withSuffix + 0x04
  // withNickname). An event that is not a union event and has no linked person gives the
  // title and the role only.
  std::string StrParenteDocument(int xrefEvenement, int layout, bool withPrefix, bool withSuffix, int form,
                                 bool withNickname);
  // How two persons are related through a common ancestor: each line runs from the ancestor
  // (first) down to one of the two persons (last). Sisters, brothers, first and second
  // cousins, numbered cousins, and in English-style languages the removed cousins and the
  // father/son, uncle/nephew words with their generations; "fr" and "de" number every uneven
  // relationship. Lines of fewer than two persons give "".
  static std::string StrLienAncetreCommun(KLibSession* session, const std::vector<int>& line1,
                                          const std::vector<int>& line2, int sex1, int sex2);

 protected:
  // The label cache when it is on this record's connection, else a new one for one label.
  std::shared_ptr<KLibCacheLibelles> CacheLibelles() const;
  // The age word lists of the session's localisation, built once per session.
  void BuildAgeWordLists();
  // Save steps shared by Save and SaveImport.
  [[nodiscard]] bool SaveIndividu(bool import);
  // DecodePrenoms; with save, true when every first-name link was written (and the former
  // links deleted, unless deleteFormer is false: a person just inserted has none).
  [[nodiscard]] bool DecodeAndLinkPrenoms(std::vector<std::shared_ptr<KLibPrenom>>& list, bool save,
                                          bool deleteFormer = true);
  // UpdateLiensProfessions; the former links deleted first only with deleteFormer.
  [[nodiscard]] bool LinkProfessions(bool deleteFormer);

  // A surname link held by the person: the surname's id and its display text when known.
  struct NomHeld {
    int id = 0;
    std::string affiche;
    bool afficheKnown = false;
  };
  // Whether the person holds its surname links (for its current CodeID).
  bool HoldsNoms() const { return mNomsHeldOf != 0 && mNomsHeldOf == GetCodeId(); }
  // Writes the links of held (the held ones known by the object or not) and holds them.
  [[nodiscard]] bool LinkNomsHeld(std::vector<NomHeld> held);
  // Whether the stored person is known to have no first-name and profession links.
  bool WithoutStoredLinks() const { return GetCodeId() == 0 || (mWithoutLinksOf != 0 && mWithoutLinksOf == GetCodeId()); }

  KLibSession* mSession = nullptr;
  // The surname links as this object last wrote them (or knows them absent), for the CodeID
  // mNomsHeldOf; 0: none held.
  std::vector<NomHeld> mNomsHeld;
  int mNomsHeldOf = 0;
  // The CodeID whose row is known to have no first-name and profession links; 0: none.
  int mWithoutLinksOf = 0;
  std::string mPrenomsUCDWithoutComment;
  int mPrenomUsuelID = -1;
  std::string mSosaNumber;
  bool mSosaMultiple = false;
  std::shared_ptr<KLibEvenement> mMainEventNaissance;
  std::shared_ptr<KLibEvenement> mMainEventDeces;
  std::shared_ptr<KLibNote> mNoteRecherche;
  std::shared_ptr<KLibCacheLibelles> mCacheLibelles;
};
