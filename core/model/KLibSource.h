#pragma once
// A source of a family file (one row of table Sources): a document or record the researcher
// consulted (a deed, a census list, a letter, a family Bible, a web page ...), described by a
// title, a description of the document, a call number, a filing reference, a number, an
// author, an e-mail and a web address, a date with its sort key, a type, the nature of the
// medium consulted, a certainty level, a private flag and the repository that holds it. A
// source carries a note, a transcription (a second note) and media. Persons and events refer
// to it through citations (KLibLienSourceIndividu, KLibLienSourceEvenement); it may be bound
// to a record of an outside service (KLibLienSourceExterne).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"
#include "model/KLibPropertyTranscription.h"

class KLibLienMediaQueries;

// Kind of source (column TypeSource).
enum EKLibTypeSource : int {
  eTypeSourceActe = 0,            // deed
  eTypeSourceBibleFamiliale = 1,  // family Bible
  eTypeSourceCD = 2,              // CD ROM
  eTypeSourceCorrespondance = 3,  // letter
  eTypeSourceDocAdmin = 4,        // administrative document
  eTypeSourceDocInternet = 5,     // internet document
  eTypeSourceGedcom = 6,          // GEDCOM file
  eTypeSourceInscription = 7,     // tombstone
  eTypeSourceListeNominative = 8, // census
  eTypeSourceMedia = 9,           // media
  eTypeSourceParution = 10,       // publishing
  eTypeSourceAutre = 11,          // other
};

// Nature of the medium consulted (column NatureActe).
enum EKLibNatureActe : int {
  eNatureActeFichierNumerique = 0,  // digital file
  eNatureActeInternet = 1,
  eNatureActeMicrofilm = 2,
  eNatureActeOriginal = 3,
  eNatureActeCopie = 4,
  eNatureActeAutre = 5,
};

// Codes of the text fields (GetChamp, SetChamp, SwapChamps).
enum EKLibSourceChamp : int {
  eSourceChampTitre = 501,
  eSourceChampDocument = 502,
  eSourceChampAuteur = 504,
  eSourceChampCote = 505,
  eSourceChampArchivage = 506,
  eSourceChampUrl = 510,
  eSourceChampEmail = 511,
};

class KLibSource : public KLibObjetDb,
                   public KLibPropertyNote,
                   public KLibPropertyTranscription,
                   public KLibPropertyMedias {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibSource(KLibDatabaseFiler* connexion, int codeId);
  KLibSource(const KLibSource& other) = default;
  KLibSource& operator=(const KLibSource& other) = default;
  ~KLibSource() override;

  // Clear; CodeID = codeId; the row is read (a missing row leaves the cleared fields).
  void Load(int codeId) override;
  // Upper-case forms and date sort key recomputed, then the row inserted (CodeID 0: the record
  // takes the new CodeID) or written on its CodeID. False when the write failed.
  [[nodiscard]] bool Save() override;
  // Base, note and transcription clears, then type 0, nature 5 (other), certainty 0, every
  // text empty, no date, no repository, not private (the upper-case forms are kept).
  void Clear() override;
  // The media-link query of sources on connexion, or on the record's own connection.
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;

  // ---- Fields ----
  std::string GetTitre() const { return mTitre; }
  KLibSource& SetTitre(const std::string& text) { mTitre = text; return *this; }
  std::string GetDocument() const { return mDocument; }
  KLibSource& SetDocument(const std::string& text) { mDocument = text; return *this; }
  std::string GetCote() const { return mCote; }
  KLibSource& SetCote(const std::string& text) { mCote = text; return *this; }
  std::string GetArchivage() const { return mArchivage; }
  KLibSource& SetArchivage(const std::string& text) { mArchivage = text; return *this; }
  std::string GetNumero() const { return mNumero; }
  KLibSource& SetNumero(const std::string& text) { mNumero = text; return *this; }
  std::string GetAuteur() const { return mAuteur; }
  KLibSource& SetAuteur(const std::string& text) { mAuteur = text; return *this; }
  std::string GetEmail() const { return mEmail; }
  KLibSource& SetEmail(const std::string& text) { mEmail = text; return *this; }
  std::string GetUrl() const { return mUrl; }
  KLibSource& SetUrl(const std::string& text) { mUrl = text; return *this; }
  std::string GetDateGED() const { return mDateGED; }
  KLibSource& SetDateGED(const std::string& text) { mDateGED = text; return *this; }
  double GetDateTri() const { return mDateTri; }
  KLibSource& SetDateTri(double dateTri) { mDateTri = dateTri; return *this; }
  EKLibTypeSource GetTypeSource() const { return mTypeSource; }
  KLibSource& SetTypeSource(EKLibTypeSource type) { mTypeSource = type; return *this; }
  EKLibNatureActe GetNatureActe() const { return mNatureActe; }
  KLibSource& SetNatureActe(EKLibNatureActe nature) { mNatureActe = nature; return *this; }
  int GetCertitude() const { return mCertitude; }
  KLibSource& SetCertitude(int certitude) { mCertitude = certitude; return *this; }
  bool GetPrivate() const { return mPrivate; }
  KLibSource& SetPrivate(bool isPrivate) { mPrivate = isPrivate; return *this; }
  int GetXrefRepository() const { return mXrefRepository; }
  KLibSource& SetXrefRepository(int xref) { mXrefRepository = xref; return *this; }
  int GetXrefTranscription() const { return KLibPropertyTranscription::GetXrefTranscription(); }
  KLibSource& SetXrefTranscription(int xref) {
    KLibPropertyTranscription::SetXrefTranscription(xref);
    return *this;
  }
  // The stored upper-case forms (recomputed by Save; read by the query).
  const std::string& GetTitreUCD() const { return mTitreUCD; }
  const std::string& GetDocumentUCD() const { return mDocumentUCD; }
  const std::string& GetCoteUCD() const { return mCoteUCD; }
  const std::string& GetArchivageUCD() const { return mArchivageUCD; }
  const std::string& GetNumeroUCD() const { return mNumeroUCD; }
  const std::string& GetAuteurUCD() const { return mAuteurUCD; }
  void _SetTitreUCD(const std::string& text) { mTitreUCD = text; }
  void _SetDocumentUCD(const std::string& text) { mDocumentUCD = text; }
  void _SetCoteUCD(const std::string& text) { mCoteUCD = text; }
  void _SetArchivageUCD(const std::string& text) { mArchivageUCD = text; }
  void _SetNumeroUCD(const std::string& text) { mNumeroUCD = text; }
  void _SetAuteurUCD(const std::string& text) { mAuteurUCD = text; }

  // ---- Display texts ----
  // Localised labels of the record's type, nature and certainty ("" for a type outside 0 to
  // 11 and a certainty outside 0 to 3; a nature outside 0 to 5 reads as 5).
  std::string StrTypeSource() const;
  std::string StrNatureActe() const;
  std::string StrCertitude() const;
  static std::string StrTypeSource(KLibSession* session, int code);
  static std::string StrNatureActe(KLibSession* session, int code);
  static std::string StrCertitude(KLibSession* session, int level);
  // The fixed English names written in GEDCOM files (TYPE and MEDI): "Other" outside the
  // tables.
  std::string StrTypeSourceGedcom() const;
  std::string StrNatureActeGedcom() const;
  // (nature, label) in menu order 1, 5, 3, 2, a separator (-1, ""), 0, 4.
  static std::vector<std::pair<int, std::string>> GetListeNaturesActe(KLibSession* session);
  // (level, label) for the levels 0 to 3.
  static std::vector<std::pair<int, std::string>> GetListeCertitudes(KLibSession* session);
  // The one-line label: "title - repository, document, call number" (first lines, trimmed);
  // with court, the first of title, repository, document and call number that is not empty.
  // Without any of them: the type label, then ", " and the first line of the note.
  std::string StrLibelle(bool court);
  // The source's date written as an event date in that format, with the symbol style
  // symboleGen; "" without date text.
  std::string StrDate(int format, bool withCalendar, bool enGregorien, int symboleGen) const;
  // The title of the repository XrefRepository; "" when none or when its row is missing.
  std::string GetRepositoryTitle() const;

  // ---- Copies and comparisons ----
  // Clears cible, then copies the type, nature, certainty, the eight texts, the repository,
  // the date with its key and the private flag (not the notes, the upper-case forms nor the
  // CodeID).
  void CopyChampsPropres(KLibSource& cible) const;
  // cible becomes a saved copy of this source with its own copies of the note and the
  // transcription and links to the same media. False when cible could not be saved.
  [[nodiscard]] bool Duplicate(KLibSource& cible);
  // Titre, Document, Cote, Archivage, Numero, Auteur, Email, Url, repository, date, type,
  // nature, certainty and private flag all equal (texts exactly, case included).
  bool IsEqualChampsPropres(const KLibSource& autre) const;
  // At least one citation of a person or an event refers to the source (true when the
  // citations could not be read).
  bool IsUsed();

  // ---- Field operations (batch replacement) ----
  // The text of a field code; "" for another code.
  std::string GetChamp(int code) const;
  // Sets the text of a field code; another code changes nothing.
  void SetChamp(int code, const std::string& text);
  // Exchanges two text fields; nothing when the codes are equal or one is not a text field.
  void SwapChamps(int codeA, int codeB);
  // The note becomes the transcription and the transcription the note (references only).
  void SwapNoteTranscription();

  // ---- Search criteria positions ----
  // Positions 0 to 10 give the types 0, 4, 10, 1, 8, 5, 2, 3, 7, 9, 6; others 11.
  static EKLibTypeSource GetTypeSourceFromCritere(int position);
  // Positions above 4 give 5; the others themselves.
  static EKLibNatureActe GetNatureActeFromCritere(int position);

  // ---- Outside service ----
  // Binds the saved source to a record of an outside service: its outside link (created when
  // missing) takes the reference and is saved. False when nothing could be stored.
  [[nodiscard]] bool SetXternalRef(const std::string& reference);

 private:
  EKLibTypeSource mTypeSource = eTypeSourceActe;
  EKLibNatureActe mNatureActe = eNatureActeAutre;
  int mCertitude = 0;
  std::string mNumero;
  std::string mTitre;
  std::string mAuteur;
  std::string mDateGED;
  double mDateTri = 0.0;
  std::string mDocument;
  std::string mCote;
  std::string mEmail;
  std::string mUrl;
  std::string mArchivage;
  int mXrefRepository = 0;
  bool mPrivate = false;
  std::string mNumeroUCD;
  std::string mTitreUCD;
  std::string mAuteurUCD;
  std::string mDocumentUCD;
  std::string mCoteUCD;
  std::string mArchivageUCD;
};
