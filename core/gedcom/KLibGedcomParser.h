#pragma once
// The GEDCOM parser and importer.
//
// One object reads one GEDCOM file in two passes:
// - the pre-parse pass (KLibGedcomParserPreparse.cpp): finds the byte-order mark, the end of
//   line and the character set, counts the records, lists the tags whose treatment the user
//   chooses and requires the trailer; driven step by step by KLibImportGedcom::Preparse;
// - the parse pass: each line goes through the line reader (KLibGedcomParserReader.cpp) to the
//   current state handler of the state machine (KLibGedcomParserStates.cpp).
//
// Every message goes through AddConsoleMessage: into the import log file beside the family
// file and to the core logger under "KLibGedcomParser".
//
// Extending the parser. The record handlers (persons, names, families, parent links, events,
// places, dates of change, notes, sources, citations, repositories, media, addresses) and the
// cleaning pass are members of this class, each family of handlers in its own .cpp file
// (KLibGedcomParserPersons.cpp, ...). A record handler is a StateHandler and applies the level
// rule first:
//     int KLibGedcomParser::OnIndividu() {
//       int result = 0;
//       if (HandleLevelChange(&KLibGedcomParser::OnIndividu, &KLibGedcomParser::EndIndividu, result))
//         return result;
//       ... act on mTag; unknown tags: return EndStateGoToUnknownSection(mLevel, &KLibGedcomParser::OnIndividu);
//     }
// Top-level records reach their start through TopLevelRecordStart (KLibGedcomParserStates.cpp);
// records of other kinds are skipped as unknown tags.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dates/KLibDate.h"
#include "gedcom/KLibGedcomParamsLieux.h"
#include "gedcom/KLibGedcomParamsOthers.h"
#include "gedcom/KLibGedcomParamsSource.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "gedcom/KLibImportExportCallback.h"
#include "model/KLibIndividuEnums.h"

class KLibCoupleParents;
class KLibDatabaseFiler;
class KLibGedzExtractor;
class KLibLocaliseLieuGedcom;
class KLibNote;
class KLibEvenement;
class KLibEvenementFields;
class KLibObjetDb;
class KLibPropertyEtiquette;
class KLibRequete;
class KLibSession;

class KLibGedcomParser {
 public:
  // A state handler: 0 the line was dealt with; any other value ends the import as failed
  // (1 after a fatal error, 2 when a record cannot be started).
  using StateHandler = int (KLibGedcomParser::*)();
  // Called when the lines of a handler are over; false ends the import as failed.
  using ExitHook = bool (KLibGedcomParser::*)();
  // A pre-parse step: 3 go on, 0 end of file, 1 cancelled, 2 failed.
  using PreparseStepFunction = int (KLibGedcomParser::*)();

  // End-of-line kinds.
  enum EKLibGedcomEol : int { kEolNone = 0, kEolCR = 1, kEolLF = 2, kEolCRLF = 3 };

  // One entry of ContextStack: a record (owned by the parser while it is on the stack), a null
  // entry, or a flag.
  struct ContextEntry {
    enum Kind { kRecord, kNull, kFlag };
    Kind kind = kNull;
    KLibObjetDb* record = nullptr;
    bool flag = false;
    // An event record: its fields as its start wrote them, so that its end writes what changed.
    std::shared_ptr<const KLibEvenementFields> written;
    static ContextEntry Record(KLibObjetDb* r) { return ContextEntry{r ? kRecord : kNull, r, false, nullptr}; }
    static ContextEntry Null() { return ContextEntry{kNull, nullptr, false, nullptr}; }
    static ContextEntry Flag(bool f) { return ContextEntry{kFlag, nullptr, f, nullptr}; }
    // The record as a T; null for another kind of record or entry.
    template <typename T>
    T* As() const {
      return kind == kRecord ? dynamic_cast<T*>(record) : nullptr;
    }
    // The same for an entry taken off the stack: the caller owns the record; null (and the
    // record freed) when it is of another kind.
    template <typename T>
    std::unique_ptr<T> TakeAs() const {
      T* typed = As<T>();
      if (typed == nullptr && kind == kRecord) delete record;
      return std::unique_ptr<T>(typed);
    }
  };

  // The parser of the GEDCOM file at path, importing into connection (not owned). Creates the
  // import log "import_<file name without extension>.gedcom.log" in the family file's package
  // folder. A null connection (the fuzz target) gives a parser without import log and without
  // database lookups.
  KLibGedcomParser(const std::string& path, KLibDatabaseFiler* connection);
  ~KLibGedcomParser();
  KLibGedcomParser(const KLibGedcomParser&) = delete;
  KLibGedcomParser& operator=(const KLibGedcomParser&) = delete;

  // ---- Driver ----
  void SetCallback(KLibImportExportCallback* callback) { mCallback = callback; }
  KLibImportExportCallback* GetCallback() const { return mCallback; }
  void SetPreparseResults(KLibGedcomPreparseResults* results) { mPreparseResults = results; }
  void SetTagParams(std::vector<KLibGedcomParamsTags>* params) { mTagParams = params; }
  // The option objects stay their owner's (KLibImportGedcom); a null pointer, and a parser
  // that was given none, uses the defaults of the option class.
  void SetPlaceParams(KLibGedcomParamsLieux* params) { mPlaceParams = params ? params : &mDefaultPlaceParams; }
  void SetSharedSource(KLibGedcomParamsSource* source) { mSharedSource = source ? source : &mDefaultSharedSource; }
  void SetImportOptions(KLibGedcomParamsOthers* options) {
    mImportOptions = options ? options : &mDefaultImportOptions;
  }
  // The first entry of the tag settings with this tag (bytes) and record kind, copied into
  // out; false when there is none.
  bool FindTagParams(const std::string& tag, EKLibPreparseType kind, KLibGedcomParamsTags& out) const;
  KLibSession* GetSession() const;
  KLibDatabaseFiler* GetConnection() const { return mConnection; }
  const std::string& GetLogPath() const { return mLogPath; }
  // The CodeID of the default name record made by StartParsing (0 before, or without a
  // connection).
  int GetDefaultNameId() const { return mDefaultNameId; }
  const std::string& GetInputPath() const { return mInputPath; }
  // The GEDZ extraction replaces the input with the extracted file.
  void SetInputPath(const std::string& path) { mInputPath = path; }

  // The start of the parse pass: skips the byte-order mark, saves the shared source (when
  // enabled) and the default name record, then OnBegin, the start message and the clocks.
  int StartParsing();
  // Reads and handles one line: 4 go on, 0 the input is over, 1 cancelled, 2 failed.
  int ParseStep();
  // Sends the progress data when 0.1 s of processor time has passed since the last report.
  void ReportProgress();
  // Level 3 for every message of the importer.
  void AddConsoleMessage(int level, const std::string& text);
  // Closes the import log and removes it (and every category sharing its file) from the
  // logger's registry.
  void CloseImportLog();

  // ---- Pre-parse pass ----
  int InitPreparse();
  int PreparseStep();
  int PreparseStart();
  int PreparseGedcomRecord();
  int EndPreparse();
  // GEDZ archives: unpacked into the package's "temp" folder, one entry per step, before
  // PreparseStart reads the extracted "gedcom.ged".
  int GedzOpenArchive();
  int GedzExtractEntry();
  int GedzFinish();
  // The extraction folder of a GEDZ archive ("" for a plain file). The media folder option
  // and the cleaning pass read it.
  const std::string& GetExtractDir() const { return mExtractDir; }

  // ---- Line reader ----
  void DetectByteOrderMark(FILE* file);
  void DetectEndOfLine(FILE* file);
  static std::string EncodingForCharValue(const std::string& charValue);
  bool ReadLine();
  int ReadLevel();
  bool SkipSpaces();
  void ReadTag();
  // Back to the first character after the tag and its one delimiter (the value of a CONC
  // line keeps its leading blanks).
  void SkipToValue();
  bool ReadXref();
  void RewindLine();
  std::string ReadValue(int level, bool spaceForCont);
  bool ReadYesNo();
  std::string ReadDateValue(int level);
  // The rest of the current line from the cursor (no continuation lines).
  std::string RestOfLine() const;
  // Opens the input for a pass (binary read); false when it cannot be opened.
  bool OpenInput();
  void CloseInput();
  FILE* GetInputFile() const { return mFile; }

  // ---- State machine ----
  int OnTopLevel();
  int OnHeader();
  int OnHeaderSource();
  int OnUnknownSection();
  bool HandleLevelChange(StateHandler self, ExitHook exitHook, int& result);
  // The current line ends the handler: it goes back to the handler below on StateStack (1
  // when there is none), whose answer is the answer.
  int HandBackLine();
  int EndStateGoToUnknownSection(int level, StateHandler returnState);
  void PushState(StateHandler handler);
  bool PopState(bool keepLevel);
  void PushContext(const ContextEntry& entry);
  ContextEntry PopContext();
  ContextEntry TopContext();
  int ContextCount() const { return static_cast<int>(mContextStack.size()); }
  int GetCodeIdForXref(const std::string& xref, const std::string& table);
  bool CreateEmptyIndividu(int codeId);

  // ---- Family records and parent links (KLibGedcomParserFamilies.cpp) ----
  // Applies a PHRASE text to the record it qualifies (the record on top of ContextStack).
  using PhraseSetter = void (*)(KLibObjetDb* record, const std::string& text);
  // The start of a FAM record (the line's identifier in mXref): the union with the CodeID of
  // that identifier (a row holding only the CodeID written when none exists), pushed on
  // ContextStack; OnUnion becomes current. 2 when the union cannot be made.
  int StartUnion();
  // The lines of a family record (level 1); EndUnion runs when they are over.
  int OnUnion();
  // Spouse checks, merge with a stored union of the same couple, save, children's parents,
  // parent couples waiting for this family. False when no union is on ContextStack.
  bool EndUnion();
  // A family tag with no rule of its own: logged "Ignored tag" and skipped with its sub-lines.
  int beginParseUnknownFamily();
  // A PHRASE sub-structure whose text goes to setter when it ends.
  int BeginPhrase(PhraseSetter setter);
  int OnPhrase();
  bool EndPhrase();
  // Every identifier of that table mapped to oldId now gives newId.
  void RedirectXref(int oldId, int newId, const std::string& table);
  // The FAMC rule of a person record, the cursor after the tag: the person (its CodeID) becomes
  // a child of the union of the line's identifier in a parent couple that waits in
  // mPendingParents until that family record ends (or, when that family record has ended
  // already, is written when the FAMC structure ends). OnFamc reads the sub-lines; returnState
  // gets the line after them. 2 when the value is not an identifier (the import fails).
  int BeginFamc(int xrefIndividu, StateHandler returnState);
  int OnFamc();
  bool EndFamc();
  int OnPediPhrase();
  // The PEDI value applied to a parent couple (kinds and override texts).
  static void ApplyPedigree(KLibCoupleParents& couple, const std::string& value);
  // Read access for the tests and the cleaning pass.
  // The parent couples still waiting for their family record.
  size_t GetPendingParentsCount() const;
  int GetUnionCount() const { return mUnionCount; }

 private:
  // Goes one level deeper below the family record: handler (when not null) reads the
  // sub-lines, OnUnion the line after them.
  int FamiliesGoDeeper(StateHandler handler);
  // The persons of a family record that has ended, kept so that parent couples read after it
  // still reach it.
  struct EndedUnion {
    int xrefEpoux = 0;
    int xrefEpouse = 0;
    std::vector<int> children;
  };
  // The parent links of one child: false (after a warning) when they would make a person its
  // own ancestor.
  bool CheckAncestryLoop(int xrefEnfant, int xrefPere, int xrefMere, const char* what);
  // Writes one waiting parent couple whose family record has ended; sets the child's parents
  // when that family is its first and lists it as a child.
  void SaveLateParentCouple(KLibCoupleParents& couple);
  std::vector<int> mUnionChildren;
  std::multimap<int, std::shared_ptr<KLibCoupleParents>> mPendingParents;
  std::map<int, int> mFirstFamc;
  std::map<int, int> mUnionAddresses;
  std::map<int, EndedUnion> mEndedUnions;
  PhraseSetter mPhraseSetter = nullptr;
  std::vector<std::string> mPhraseTexts;

 public:

  // ---- Read access (the import window, tests) ----
  int GetBomLength() const { return mBomLength; }
  int GetUnitWidth() const { return mUnitWidth; }
  int GetEolKind() const { return mEolKind; }
  const std::string& GetEncoding() const { return mEncoding; }
  const std::string& GetCharValue() const { return mCharValue; }
  const std::string& GetCharsetName() const { return mCharsetName; }
  const std::string& GetLine() const { return mLine; }
  const std::string& GetTag() const { return mTag; }
  const std::string& GetXref() const { return mXref; }
  int GetLevel() const { return mLevel; }
  int GetLineNumber() const { return mLineNumber; }
  int64_t GetFileSize() const { return mFileSize; }
  int64_t GetBytesRead() const { return mBytesRead; }
  size_t GetBufferSize() const { return mBufferSize; }
  int GetFatalError() const { return mFatalError; }
  bool IsTrailerReached() const { return mTrailerReached; }
  int GetExpectedLevel() const { return mExpectedLevel; }
  StateHandler GetCurrentState() const { return mCurrentState; }
  size_t GetStateDepth() const { return mStateStack.size(); }
  const std::string& GetSourceProgram() const { return mSourceProgram; }
  const std::string& GetSourceCorporation() const { return mSourceCorporation; }
  int GetSourceVersion() const { return mSourceVersion; }
  bool IsFromKelvora() const { return mFromKelvora; }
  bool AbbrHoldsTitle() const { return mAbbrHoldsTitle; }
  const std::map<int, bool>& GetPersonDefined() const { return mPersonDefined; }
  const std::vector<int>& GetEventIds() const { return mEventIds; }
  const KLibImportExportProgress& GetProgress() const { return mProgress; }
  // For the line-reader tests: the encoding as the header would set it.
  void SetEncoding(const std::string& encoding) { mEncoding = encoding; }

 private:
  // Grows both line buffers geometrically when the raw line reaches mBufferSize bytes.
  void GrowBuffers();
  // Reads one code unit (1 or 2 bytes) into unit; answers the number of bytes read.
  int ReadUnit(FILE* file, unsigned char unit[2]);
  bool IsDelimiterUnit(const unsigned char unit[2], int width, unsigned char ascii) const;
  size_t ReadRawLine();
  void Transcode(size_t length);
  // The malformed-line rule: false (after the message) when the line is malformed.
  bool CheckLineWellFormed();
  // The start of a top-level record with an identifier, or null when no handler reads it.
  StateHandler TopLevelRecordStart(const std::string& tag) const;
  // Lists the key (parent kind, tag) for the user; gathering collects the sub-lines. True when
  // the key was listed already (the step then ends at once).
  bool PreparseListTag(EKLibPreparseType parentType, int32_t fixedAction, bool gather, const std::string& value);

  // Driver
  std::string mInputPath;
  KLibDatabaseFiler* mConnection = nullptr;
  std::unique_ptr<KLibRequete> mRequete;
  std::string mLogPath;
  FILE* mLogFile = nullptr;
  KLibImportExportProgress mProgress;
  KLibImportExportCallback* mCallback = nullptr;
  std::string mConsoleMessage;
  int mIndividuCount = 0;
  int mSourceCount = 0;
  int mUnionCount = 0;
  int mMediaCount = 0;
  int64_t mFileSize = 0;
  int64_t mBytesRead = 0;
  clock_t mLastReportClock = 0;
  time_t mStartTime = 0;
  // The place splitter (made with a connection: it reads the reference gazetteer).
  std::unique_ptr<KLibLocaliseLieuGedcom> mPlaceSplitter;
  // The import options (never null).
  KLibGedcomParamsLieux mDefaultPlaceParams;
  KLibGedcomParamsSource mDefaultSharedSource;
  KLibGedcomParamsOthers mDefaultImportOptions;
  KLibGedcomParamsLieux* mPlaceParams = &mDefaultPlaceParams;
  KLibGedcomParamsSource* mSharedSource = &mDefaultSharedSource;
  KLibGedcomParamsOthers* mImportOptions = &mDefaultImportOptions;
  // The CodeID of the default name record (the surname of persons without a name).
  int mDefaultNameId = 0;

  // Line reader
  FILE* mFile = nullptr;
  int mBomLength = 0;
  int mUnitWidth = 1;
  int mEolKind = kEolNone;
  std::string mEncoding;
  std::string mCharsetName;
  std::string mRawLine;     // the raw bytes of the line (capacity mBufferSize)
  size_t mBufferSize = 128;
  std::string mLine;        // the line in UTF-8, cut at its first NUL byte
  std::string mConvertBuffer;
  size_t mCursor = 0;
  int mLineNumber = 0;
  int mLevel = 0;
  std::string mTag;
  std::string mXref;
  size_t mTagEnd = 0;
  bool mReplayLine = false;
  bool mTrailerReached = false;
  std::string mFailedConverter;  // the encoding whose converter could not be opened

  // State machine
  StateHandler mCurrentState = nullptr;
  int mExpectedLevel = 0;
  std::vector<StateHandler> mStateStack;
  std::vector<ContextEntry> mContextStack;
  int mFatalError = 0;
  std::map<std::string, int> mXrefMap;
  std::map<int, bool> mPersonDefined;
  std::string mSourceProgram;
  std::string mSourceCorporation;
  int mSourceVersion = 0;
  bool mFromKelvora = false;
  bool mAbbrHoldsTitle = false;
  bool mNextNameIsMain = true;

  // Pre-parse pass
  PreparseStepFunction mPreparseStep = nullptr;
  KLibGedcomPreparseResults* mPreparseResults = nullptr;
  std::vector<KLibGedcomParamsTags>* mTagParams = nullptr;
  bool mHeaderDone = false;
  std::string mCharValue;
  std::vector<EKLibPreparseType> mPreparseTypeStack;
  EKLibPreparseType mPreparseType = kPreparseTypeOther;
  int mPreviousLevel = -1;
  // The events of the destination family file before the import, then those of the import
  // (the comparison keys of sources, repositories and places are with their handlers).
  std::vector<int> mEventIds;
  std::unique_ptr<KLibGedzExtractor> mGedz;
  std::string mExtractDir;

  // ---- Sources and repositories (KLibGedcomParserSources.cpp) ----
 public:
  // Record starts ("SOUR", "REPO" in TopLevelRecordStart); StartSource also reads inline
  // sources of persons, events and names; both answer 0.
  int StartSource();
  int OnSource();
  bool EndSource();
  int LinkSourceRepository();
  int OnSourceRepository();
  int OnSourceCallNumber();
  int beginParseUnknownSource();
  int OnTranscription();
  int StartRepository();
  int OnRepository();
  bool EndRepository();
  int beginParseUnknownRepository();
  // Appends text (after "prefix " when prefix is not empty) to the owner's note on a new line,
  // saves the note and sets the owner's XrefNote. False when owner has no note property.
  bool AppendNoteText(KLibObjetDb* owner, const std::string& text, const std::string& prefix);
  // Fills mSourceKeys and mRepositoryKeys with the keys of the family file's records (the
  // pre-parse calls it when the file already has sources or repositories).
  void LoadSourceAndRepositoryKeys();
  const std::map<std::string, int>& GetSourceKeys() const { return mSourceKeys; }
  const std::map<std::string, int>& GetRepositoryKeys() const { return mRepositoryKeys; }
  int GetSourceCount() const { return mSourceCount; }

  // ---- Media (KLibGedcomParserMedia.cpp) ----
  // The record start of "OBJE" and "_PHOTO" (StartMedia without link query).
  int StartMediaRecord();
  // A media record, or an inline OBJE under an owner (on top of ContextStack) with the
  // owner's media-link query: the owner is linked to the new media.
  int StartMedia(std::shared_ptr<class KLibLienMediaQueries> query);
  int OnMedia();
  bool EndMedia();
  int beginParseUnknownMedia();
  // OBJE @M1@ under the owner on top of ContextStack (the caller went one level deeper).
  int StartMediaLink(std::shared_ptr<class KLibLienMediaQueries> query);
  int OnMediaLink();
  bool EndMediaLink();
  int GetMediaCount() const { return mMediaCount; }

 private:
  int mMediaFileLine = 0;
  std::map<std::string, int> mSourceKeys;
  std::map<std::string, int> mRepositoryKeys;
  std::string mSourceExtraUrls;

  // ---- Notes (KLibGedcomParserNotes.cpp) ----
  // A family file keeps one note per owner. Owners reach these starts when they meet NOTE,
  // _RECH or a tag imported as note text, after going one level deeper and pushing their own
  // handler (StartNoteStructure does both for NOTE). The owner is on top of ContextStack.
 public:
  // A NOTE line under an owner: mExpectedLevel = mLevel + 1, owner pushed, then StartNotePointer
  // (value is a pointer) or StartNote (inline text).
  int StartNoteStructure(StateHandler owner);
  // A level-0 NOTE record (its start in TopLevelRecordStart): blanks skipped, then StartNote.
  int StartNoteRecord();
  // A note record (mXref set) or an inline note of the owner on top of ContextStack.
  int StartNote();
  // NOTE @Nx@ under an owner: the owner gets the record's note, a copy of it, or (when it
  // has a note already) the record's text appended to its note when the record ends.
  int StartNotePointer();
  // A person's _RECH line (the person handler calls it at the line; it goes deeper itself).
  int StartNoteRecherche(StateHandler owner);
  int StartNoteRechercheInline();
  // The lines of a note; EndNote writes it.
  int OnNote();
  bool EndNote();
  // A tag the tag settings import as note text (the caller has gone one level deeper): label
  // (or the tag), a blank and the value, then one line per sub-line, appended to the owner's note.
  int BeginTagAsNote(const std::string& label);
  int OnTagAsNote();
  bool EndTagAsNote();
  // Note records given to an owner by a pointer; for the cleaning pass: the note records
  // whose text went into an owner's note (record CodeID -> owner's note CodeID).
  const std::vector<int>& GetNotesLinked() const { return mNotesLinked; }
  const std::map<int, int>& GetNoteMerge() const { return mNoteMerge; }

  // ---- Change and creation dates (KLibGedcomParserDates.cpp) ----
  // A record handler meeting CHAN (CREA) goes one level deeper with itself pushed and sets
  // mCurrentState = OnChan (OnCrea); the record is on top of ContextStack. The later of the
  // imported date and the record's DateModification (DateCreation) is kept in the record,
  // which its own handler saves.
  int OnChan();
  int OnCrea();
  int OnChanDate();
  int OnCreaDate();
  bool EndChanDate();
  bool EndCreaDate();

 private:
  // Note text of the note on top of ContextStack.
  std::string mNoteText;
  std::vector<int> mNotesLinked;
  std::map<int, int> mNoteMerge;
  // Copies made for the second and later owners of a note record not read yet (record CodeID
  // -> copies): the record's text goes into each copy when the record ends.
  std::map<int, std::vector<int>> mNoteCopies;
  // Note records whose level-0 record has been read.
  std::vector<int> mNoteRecordsRead;
  // The note ending is a level-0 note record (one flag per note on ContextStack).
  std::vector<bool> mNoteIsRecord;
  // The texts of tags imported as notes, innermost last.
  std::vector<std::string> mTagNoteTexts;
  // Note load and write (nothing without a connection).
  void NoteLoad(KLibNote& note, int codeId);
  bool NoteWrite(KLibNote& note);
  // The inline part shared by StartNote and StartNoteRechercheInline.
  int NoteStartInline(bool recherche);
  // The pointer part shared by StartNotePointer and StartNoteRecherche.
  int NoteStartPointer(bool recherche);
  // The start value of a NOTE or _RECH line into mNoteText (marker rule).
  void NoteReadFirstValue();
  // The dates of CHAN.DATE and CREA.DATE being read, innermost last.
  std::vector<std::unique_ptr<KLibDate>> mChangeDates;
  int ChangeStart(bool creation);
  int ChangeOnDate(bool creation);
  bool ChangeEndDate(bool creation);

  // ---- Person records (KLibGedcomParserPersons.cpp) ----
 public:
  // The start of an INDI record (the line's identifier in mXref): the person with the CodeID
  // of that identifier (its empty row made when it has none) loaded and pushed on
  // ContextStack; OnIndividu becomes current. 2 when the identifier is refused.
  int StartIndividu();
  // The lines of a person record (level 1); EndIndividu saves the person when they are over.
  int OnIndividu();
  bool EndIndividu();
  // The rest of the line as a sex ('f', 'm', '?') and as a signature (1 yes, 2 no, 0 other).
  EKLibSexe ReadSexe();
  EKLibSignature ReadSignature();
  // A person tag with no rule: the tag settings decide (note text), otherwise it is logged
  // "Ignored tag" and skipped with its sub-lines.
  int beginParseUnknownIndi();
  int GetIndividuCount() const { return mIndividuCount; }

 private:
  // Goes one level deeper below the person record: handler (when not null) reads the
  // sub-lines, OnIndividu the line after them.
  int PersonsGoDeeper(StateHandler handler);
  // The title of the event just started (on top of ContextStack).
  void PersonsTitleStartedEvent(const std::string& title);
  // The value of the last OCCU line.
  std::string mLastOccupation;

 public:
  // The sub-lines of OCCU, TITL and REFN: their first line starts an attribute event
  // (occupation, title, generic event) through StartAttributeEvent.
  int OnOccuDetails();
  int OnTitlDetails();
  int OnRefnDetails();
  // The sub-lines of _IMG: an OBJE without pointer makes a media linked to the person.
  int OnImage();
  // ASSO with a pointer under a person: a person-to-person link of that kind, pushed on
  // ContextStack; its sub-lines go to OnLienIndividuIndividu.
  int StartLienIndividu(int kind);
  // Links the label titled text (made when the file has none) to the owner of property, once.
  void LinkEtiquette(KLibPropertyEtiquette* property, const std::string& text);
  // A tag some programs write with a meaning of their own (see KLibGedcomParserDates.cpp);
  // true when it took the line.
  bool HandleProgramTags();

  // ---- Personal names (KLibGedcomParserNames.cpp) ----
 public:
  int StartNomPrincipal();
  int OnNomPrincipal();
  bool EndNomPrincipal();
  int StartAlternateName();
  int OnAlternateName();
  bool EndAlternateName();
  // Takes the first double-quoted part out of text into nickname (both changed in place).
  static void ExtractQuotedNickname(std::string& text, std::string& nickname);

 private:
  // With the nickname option (prenomUsuelMode 1): the quoted part taken out of text, trimmed,
  // into nickname; true when it is not empty. Without the option nothing changes.
  bool NamesTakeNickname(std::string& text, std::string& nickname);
  // An SPFX value: the person's first surname gets that particle (a new surname row; the
  // former row is deleted when nobody bears it any more).
  void NamesApplyParticle(class KLibIndividu& person, const std::string& particle);
  // The surname parts of the NAME lines being read, innermost last. They are kept here, not on
  // ContextStack: under a main name the person stays on top of ContextStack (a SOUR line under
  // the name cites the person); under an alternate name the alternate name is on top.
  std::vector<std::string> mNameSurnameTexts;

  // ---- Events, witnesses, research entries and person links (KLibGedcomParserEvents.cpp) ----
 public:
  // The event tag on the current line (the caller went one level deeper and pushed itself);
  // the owner is on top of ContextStack.
  int StartEvent(int type, bool forPerson);
  int StartAttributeEvent(int type);
  int OnEvenement();
  bool EndEvenement();
  int OnEvenementDate();
  int OnAgeEpoux();
  int OnAgeEpouse();
  int StartRechercheEvenement();
  int OnRechercheEvenement();
  bool EndRechercheEvenement();
  int StartTemoin(int role);
  int StartPartage(int role);
  int OnLienIndividuEvenement();
  bool EndLienIndividuEvenement();
  int OnLienIndividuIndividu();
  bool EndLienIndividuIndividu();
  int beginParseUnknownEventRP();

 private:
  // The AGE line under an event's HUSB (husband) or WIFE.
  int EventsOnAge(bool husband);
  // Goes one level deeper below the event on top of ContextStack: handler (when not null)
  // reads the sub-lines, OnEvenement the line after them.
  int EventsGoDeeper(StateHandler handler);
  // The rule of RELA, ROLE and TYPE under a person-event link (forEvent) or a person-person
  // link: a known word sets the role or kind, any other text becomes the link's title.
  void EventsApplyLinkRole(KLibObjetDb* link, bool forEvent);
  // Action 4 of the event tag settings: the text becomes (part of) the title of the event's
  // place subdivision.
  void EventsSetSubdivisionText(KLibEvenement& event, const std::string& text);

  // ---- Places of events (KLibGedcomParserPlaces.cpp) ----
 public:
  // PLAC under an event (the event on top of ContextStack; OnEvenement went one level deeper
  // and pushed itself).
  void StartLieu();
  int OnLieu();
  bool EndLieu();
  int OnLieuMap();
  bool EndLieuMap();
  // The comparison key of every place of the family file and of every non-empty place this
  // import saved, to its CodeID.
  const std::map<std::string, int>& GetLieuKeys() const { return mLieuKeys; }

 private:
  // The texts of a PLAC value cut into town, place code, department, region, country and
  // subdivision, by the file's own format, the place splitter or the user's order.
  void PlacesSplitValue(const std::string& value, std::string (&levels)[6]);
  // The result map of the place splitter, reused for every place text.
  std::map<std::string, std::string> mPlaceParts;
  std::map<std::string, int> mLieuKeys;

  // ---- Source citations and the shared source (KLibGedcomParserCitations.cpp) ----
 public:
  int StartCitationIndividu();
  int StartCitationEvenement();
  int StartCitation();
  // The fallback of sub-structure handlers for a tag they have no rule for: SOUR becomes a
  // citation, anything else is logged as ignored and skipped.
  int CitationOrUnknownTag(int level, StateHandler returnState);
  int OnCitationTail();
  int OnCitation();
  bool EndCitation();
  int OnCitationQuality();
  // The shared source of the import, saved with its repository before the first line; false
  // when it could not be written.
  bool SaveSharedSource();
  // The shared source's citations of a person and of an event, by the link mode.
  void CiteSharedSourceForIndividu(int codeId);
  void CiteSharedSourceForEvenement(KLibEvenement& event);

 private:
  // The link of a citation by pointer (person or event) on the owner found on ContextStack.
  int CitationStartLink(bool forPerson);
  // The step under a citation started by CitationOrUnknownTag: takes the owner copy off
  // ContextStack and hands the line back to the handler that met the SOUR.
  int OnCitationReturn();
  // Takes the owner copy (or the null entry) of StartCitation off ContextStack and gives back
  // the text of the note that was being read around the citation.
  void CitationEndOwnerCopy();
  // The texts of notes read around citations started by StartCitation, innermost last: a note
  // of the citation gathers its own text meanwhile.
  std::vector<std::string> mCitationNoteTexts;

  // ---- Addresses (KLibGedcomParserAddresses.cpp) ----
 public:
  // The address of the person (forPerson) or union on top of ContextStack, started by the
  // current ADDR, PHON, EMAIL, FAX, _FAX or WWW line.
  int StartAdresse(bool forPerson);
  int OnAddress();
  bool EndAddress();

  // ---- Finishing (KLibGedcomParserCleaning.cpp, KLibGedcomParser.cpp) ----
 public:
  // A duration in words, localised through the connection's session ("" under one second).
  std::string FormatDuration(double seconds) const;
  // The cleaning pass after a parse pass that reached the end of the input.
  void CleanAfterImport();

 private:
  // The largest CodeID of the tables the cleaning pass deletes from, read when the parser is
  // made (before anything is imported; this initialiser runs after mConnection is set, which
  // is declared earlier). Rows above them are this import's; rows up to them were in the
  // family file before and the cleaning pass never deletes them.
  struct CleaningLastIds {
    int individus = 0;
    int notes = 0;
    int noms = 0;
    int repositories = 0;
    int unions = 0;
  };
  static CleaningLastIds CleaningReadLastIds(KLibDatabaseFiler* connection);
  CleaningLastIds mLastIdsBeforeImport = CleaningReadLastIds(mConnection);
  // The steps of CleanAfterImport that work on the family file.
  void CleanDefaultName();
  void CleanNotes();
  void CleanRepositories();
  void CleanPersons();
  void CleanUnions();
};
