#pragma once
// The GEDCOM parser and importer.
//
// One object reads one GEDCOM file in two passes:
// - the pre-parse pass (KLibGedcomParserPreparse.cpp): finds the byte-order mark, the end of
//   line and the character set, counts the records, lists the tags whose treatment the user
//   chooses and requires the trailer; driven step by step by KLibImportGedcom::Preparse;
// - the parse pass: each line goes through the line reader (KLibGedcomLineReader, owned by the
//   parser) to the current state handler of the state machine (KLibGedcomParserStates.cpp).
//
// Every message goes through AddConsoleMessage: into the import log file beside the family
// file and to the core logger under "KLibGedcomParser".
//
// Extending the parser. The record handlers (persons, names, families, parent links, events,
// places, dates of change, notes, sources, citations, repositories, media, addresses, labels)
// and the cleaning pass are members of this class, each family of handlers in its own .cpp file
// (KLibGedcomParserPersons.cpp, ...) and, below, in its own part of this header with the state
// it keeps between lines (a struct of its own, e.g. mPersons). A record handler is a
// StateHandler and applies the level rule first:
//     KLibGedcomParser::HandlerResult KLibGedcomParser::OnIndividu() {
//       HandlerResult result = kHandled;
//       if (HandleLevelChange(&KLibGedcomParser::OnIndividu, &KLibGedcomParser::EndIndividu, result))
//         return result;
//       ... act on GetTag(); unknown tags:
//       return EndStateGoToUnknownSection(GetLevel(), &KLibGedcomParser::OnIndividu);
//     }
// Top-level records reach their start through TopLevelRecordStart (KLibGedcomParserStates.cpp);
// records of other kinds are skipped as unknown tags.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dates/KLibDate.h"
#include "gedcom/KLibGedcomLineReader.h"
#include "gedcom/KLibGedcomParamsLieux.h"
#include "gedcom/KLibGedcomParamsOthers.h"
#include "gedcom/KLibGedcomParamsSource.h"
#include "gedcom/KLibGedcomPreparseResults.h"
#include "gedcom/KLibGedcomStep.h"
#include "queries/KLibImportExportCallback.h"
#include "model/KLibEvenementFields.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibLienIndividuEvenement.h"
#include "model/KLibLienIndividuIndividu.h"

class KLibCoupleParents;
class KLibDatabaseFiler;
class KLibGedzExtractor;
class KLibLocaliseLieuGedcom;
class KLibNote;
class KLibEvenement;
class KLibPropertyEtiquette;
class KLibRequete;
class KLibLienMediaQueries;
class KLibSession;

class KLibGedcomParser {
 public:
  // The answer of a state handler to a line: anything but kHandled ends the import as failed.
  enum [[nodiscard]] HandlerResult : int {
    // The line was dealt with.
    kHandled = 0,
    // A fatal error (a malformed line, a handler without its record).
    kFatal = 1,
    // A record, or a link to one, cannot be started (a refused identifier).
    kRecordNotStarted = 2,
    // A note whose owner takes no note.
    kNoteWithoutOwner = 10,
  };
  // The fatal error that stopped a pass (GetFatalError).
  enum EKLibGedcomFatalError : int {
    kFatalNone = 0,
    // A line without a level, or without a blank after it.
    kFatalMalformedLine = 1,
    // The input cannot be opened, has no end of line, or holds a line that cannot be converted.
    kFatalUnreadableInput = 10,
  };

  // A state handler: reads the current line.
  using StateHandler = HandlerResult (KLibGedcomParser::*)();
  // Called when the lines of a handler are over; false ends the import as failed.
  using ExitHook = bool (KLibGedcomParser::*)();
  // A pre-parse step.
  using PreparseStepFunction = EKLibGedcomStep (KLibGedcomParser::*)();

  // One entry of ContextStack: a record, a null entry or a flag. A record entry either owns its
  // record (made by Record: the record is freed with the entry, unless taken out of it by
  // TakeAs) or refers to a record owned by an entry lower on the stack (made by Reference: a
  // second entry that lets sub-structures find that record on top; it never frees it).
  class ContextEntry {
   public:
    enum Kind { kRecord, kNull, kFlag };
    Kind kind = kNull;
    // The record of a kRecord entry, owned or referred to.
    KLibObjetDb* record = nullptr;
    // A flag entry's value; for an event record: the event is listed among the file's events
    // once written (GetEventIds).
    bool flag = false;
    // An event record whose row is written already: its fields as written, so that its end
    // writes what changed (null while the event is only in memory).
    std::unique_ptr<const KLibEvenementFields> written;

    // An entry owning the record (a null record gives a null entry).
    static ContextEntry Record(std::unique_ptr<KLibObjetDb> owned) {
      ContextEntry entry;
      entry.kind = owned ? kRecord : kNull;
      entry.record = owned.get();
      entry.mOwned = std::move(owned);
      return entry;
    }
    static ContextEntry Null() { return ContextEntry(); }
    static ContextEntry Flag(bool value) {
      ContextEntry entry;
      entry.kind = kFlag;
      entry.flag = value;
      return entry;
    }
    // An entry of the same kind, record and flag that owns nothing.
    ContextEntry Reference() const {
      ContextEntry entry;
      entry.kind = kind;
      entry.record = record;
      entry.flag = flag;
      return entry;
    }
    bool OwnsRecord() const { return mOwned != nullptr; }
    // The record as a T; null for another kind of record or entry.
    template <typename T>
    T* As() const {
      return kind == kRecord ? dynamic_cast<T*>(record) : nullptr;
    }
    // The record as a T taken out of the entry, which then frees it no more; null when the
    // entry does not own its record or owns a record of another kind (freed with the entry).
    template <typename T>
    std::unique_ptr<T> TakeAs() {
      T* typed = kind == kRecord ? dynamic_cast<T*>(mOwned.get()) : nullptr;
      if (typed == nullptr) return nullptr;
      static_cast<void>(mOwned.release());
      return std::unique_ptr<T>(typed);
    }

   private:
    std::unique_ptr<KLibObjetDb> mOwned;
  };

  // The parser of the GEDCOM file at path, importing into connection (not owned). Creates the
  // import log "import_<file name without extension>.gedcom.log" in the family file's package
  // folder. A null connection (the fuzz target) gives a parser without import log and without
  // database lookups.
  KLibGedcomParser(const std::string& path, KLibDatabaseFiler* connection);
  ~KLibGedcomParser();
  KLibGedcomParser(const KLibGedcomParser&) = delete;
  KLibGedcomParser& operator=(const KLibGedcomParser&) = delete;

  // ---- Driver (KLibGedcomParser.cpp) ----
  void SetCallback(KLibImportExportCallback* callback) { mCallback = callback; }
  KLibImportExportCallback* GetCallback() const { return mCallback; }
  // The option objects stay their owner's (KLibImportGedcom). Without pre-parse results the
  // pass only counts nothing and lists nothing; without tag settings no tag has one.
  void SetPreparseResults(KLibGedcomPreparseResults* results) { mPreparseResults = results; }
  void SetTagParams(std::vector<KLibGedcomParamsTags>* params) { mTagParams = params; }
  // A null pointer, and a parser that was given none, uses the defaults of the option class.
  void SetPlaceParams(KLibGedcomParamsLieux* params) { mPlaceParams = params ? params : &mDefaultPlaceParams; }
  void SetSharedSource(KLibGedcomParamsSource* source) { mSharedSource = source ? source : &mDefaultSharedSource; }
  void SetImportOptions(KLibGedcomParamsOthers* options) {
    mImportOptions = options ? options : &mDefaultImportOptions;
  }
  // The first entry of the tag settings with this tag (bytes) and record kind, copied into
  // out; false when there is none.
  [[nodiscard]] bool FindTagParams(const std::string& tag, EKLibPreparseType kind, KLibGedcomParamsTags& out) const;
  KLibSession* GetSession() const;
  KLibDatabaseFiler* GetConnection() const { return mConnection; }
  const std::string& GetLogPath() const { return mLogPath; }
  const std::string& GetInputPath() const { return mInputPath; }
  // The GEDZ extraction replaces the input with the extracted file.
  void SetInputPath(const std::string& path) { mInputPath = path; }

  // The start of the parse pass: skips the byte-order mark, saves the shared source (when
  // enabled) and the default name record, then OnBegin, the start message and the clocks.
  void StartParsing();
  // Reads and handles one line: kGedcomStepGoOn, or kGedcomStepDone when the input is over
  // (kGedcomStepCancelled, kGedcomStepFailed).
  [[nodiscard]] EKLibGedcomStep ParseStep();
  // Sends the progress data when 0.1 s of processor time has passed since the last report.
  // Processor time costs a system call: it is read only once 0.1 s has passed on the steady
  // clock since it was last read, which never runs behind the processor time of the import.
  void ReportProgress();
  // The clocks of ReportProgress start again from now.
  void RestartReportClocks();
  // Level 3 for every message of the importer.
  void AddConsoleMessage(int level, const std::string& text);
  // A write or removal of the import that failed (the database error itself went to the error
  // policy): a warning of the import log names it, with the line number; the import goes on.
  void WarnIfFailed(bool done, const char* what);
  // Closes the import log and removes it (and every category sharing its file) from the
  // logger's registry.
  void CloseImportLog();
  // A duration in words, localised through the connection's session ("" under one second).
  std::string FormatDuration(double seconds) const;
  const KLibImportExportProgress& GetProgress() const { return mProgress; }

 private:
  std::string mInputPath;
  KLibDatabaseFiler* mConnection = nullptr;
  std::unique_ptr<KLibRequete> mRequete;
  std::string mLogPath;
  KLibGedcomFile mLogFile;
  KLibImportExportProgress mProgress;
  KLibImportExportCallback* mCallback = nullptr;
  std::string mConsoleMessage;
  clock_t mLastReportClock = 0;
  std::chrono::steady_clock::time_point mLastClockCheck{};
  time_t mStartTime = 0;
  // The import options (never null).
  KLibGedcomParamsLieux mDefaultPlaceParams;
  KLibGedcomParamsSource mDefaultSharedSource;
  KLibGedcomParamsOthers mDefaultImportOptions;
  KLibGedcomParamsLieux* mPlaceParams = &mDefaultPlaceParams;
  KLibGedcomParamsSource* mSharedSource = &mDefaultSharedSource;
  KLibGedcomParamsOthers* mImportOptions = &mDefaultImportOptions;
  KLibGedcomPreparseResults* mPreparseResults = nullptr;
  std::vector<KLibGedcomParamsTags>* mTagParams = nullptr;

  // ---- Line reader (KLibGedcomLineReader) ----
  // The parser's reader works on the input path; its messages go to the import log. These
  // forward to it.
 public:
  // Opens the input for a pass (binary read); false when it cannot be opened.
  [[nodiscard]] bool OpenInput() { return mReader.Open(mInputPath); }
  void CloseInput() { mReader.Close(); }
  FILE* GetInputFile() const { return mReader.GetFile(); }
  void DetectByteOrderMark() { mReader.DetectByteOrderMark(); }
  void DetectEndOfLine() { mReader.DetectEndOfLine(); }
  static std::string EncodingForCharValue(const std::string& charValue) {
    return KLibGedcomLineReader::EncodingForCharValue(charValue);
  }
  [[nodiscard]] bool ReadLine() { return mReader.ReadLine(); }
  int ReadLevel() { return mReader.ReadLevel(); }
  bool SkipSpaces() { return mReader.SkipSpaces(); }
  void ReadTag() { mReader.ReadTag(); }
  void SkipToValue() { mReader.SkipToValue(); }
  bool ReadXref() { return mReader.ReadXref(); }
  void RewindLine() { mReader.RewindLine(); }
  std::string ReadValue(int level, bool spaceForCont) { return mReader.ReadValue(level, spaceForCont); }
  bool ReadYesNo() { return mReader.ReadYesNo(); }
  std::string RestOfLine() const { return mReader.RestOfLine(); }
  // The value as a GEDCOM date ("" after the message "Invalid date" for a text that is no date,
  // or without a connection).
  std::string ReadDateValue(int level);
  int GetBomLength() const { return mReader.GetBomLength(); }
  int GetUnitWidth() const { return mReader.GetUnitWidth(); }
  KLibGedcomLineReader::EKLibGedcomEol GetEolKind() const { return mReader.GetEolKind(); }
  const std::string& GetEncoding() const { return mReader.GetEncoding(); }
  // For the line-reader tests: the encoding as the header would set it.
  void SetEncoding(const std::string& encoding) { mReader.SetEncoding(encoding); }
  const std::string& GetLine() const { return mReader.GetLine(); }
  const std::string& GetTag() const { return mReader.GetTag(); }
  const std::string& GetXref() const { return mReader.GetXref(); }
  int GetLevel() const { return mReader.GetLevel(); }
  int GetLineNumber() const { return mReader.GetLineNumber(); }
  int64_t GetFileSize() const { return mReader.GetFileSize(); }
  int64_t GetBytesRead() const { return mReader.GetBytesRead(); }
  size_t GetBufferSize() const { return mReader.GetBufferSize(); }
  bool IsTrailerReached() const { return mReader.IsTrailerReached(); }

 private:
  KLibGedcomLineReader mReader;

  // ---- State machine (KLibGedcomParserStates.cpp) ----
 public:
  HandlerResult OnTopLevel();
  HandlerResult OnHeader();
  HandlerResult OnHeaderSource();
  HandlerResult OnUnknownSection();
  // The level rule at the start of a handler: a malformed line (result kFatal), a line above
  // the handler's level (exitHook, when not null, then HandBackLine) or a deeper line (self
  // pushed, the line skipped as an unknown section) is taken here: true, the handler answers
  // result. False for a line at the handler's level.
  [[nodiscard]] bool HandleLevelChange(StateHandler self, ExitHook exitHook, HandlerResult& result);
  // The current line ends the handler: it goes back to the handler below on StateStack (kFatal
  // when there is none), whose answer is the answer.
  HandlerResult HandBackLine();
  // The current tag is skipped with its sub-lines; returnState gets the line after them.
  HandlerResult EndStateGoToUnknownSection(int level, StateHandler returnState);
  void PushState(StateHandler handler);
  // False (after a warning) when StateStack is empty.
  [[nodiscard]] bool PopState(bool keepLevel);
  void PushContext(ContextEntry entry);
  // The entry on top, taken off ContextStack (a null entry, after a warning, when it is empty).
  ContextEntry PopContext();
  // The entry on top (a null entry, after a warning, when ContextStack is empty).
  const ContextEntry& TopContext();
  int ContextCount() const { return static_cast<int>(mContextStack.size()); }
  // The CodeID of an identifier in a table, new ones from the table's next CodeID on; 0 (after
  // a fatal message) for a text that is no identifier.
  int GetCodeIdForXref(const std::string& xref, const std::string& table);
  // The row of a person only referenced so far (false when the person is known already).
  bool CreateEmptyIndividu(int codeId);
  EKLibGedcomFatalError GetFatalError() const {
    return mReader.IsUnreadable() ? kFatalUnreadableInput : mFatalError;
  }
  int GetExpectedLevel() const { return mExpectedLevel; }
  StateHandler GetCurrentState() const { return mCurrentState; }
  size_t GetStateDepth() const { return mStateStack.size(); }

 private:
  // The malformed-line rule: false (after the message) when the line is malformed.
  [[nodiscard]] bool CheckLineWellFormed();
  // The start of a top-level record with an identifier, or null when no handler reads it.
  StateHandler TopLevelRecordStart(const std::string& tag) const;
  // The current tag's sub-lines are read by handler (when not null), returnState gets the line
  // after them.
  void GoDeeper(StateHandler returnState, StateHandler handler);

  StateHandler mCurrentState = nullptr;
  int mExpectedLevel = 0;
  std::vector<StateHandler> mStateStack;
  std::vector<ContextEntry> mContextStack;
  EKLibGedcomFatalError mFatalError = kFatalNone;
  // Identifier ("table_@X1@") to CodeID.
  std::map<std::string, int> mXrefMap;
  // The CodeID of a new identifier of table (0 when the table cannot be read).
  int XrefIdsNext(const std::string& table);
  // Sets the update hook of the connection (once) that follows the rows of the tables of
  // identifiers and the removal of sources.
  void XrefIdsHook();
  // The update hook of the connection while identifiers are handed out.
  static void XrefIdsOnRowChange(void* context, int operation, const char* database, const char* table,
                                 long long rowid);
  struct XrefIdsTable {
    // The largest CodeID of the table's rows and of the CodeIDs handed out.
    int largest = 0;
    // The CodeIDs handed out whose rows are not written yet.
    std::set<int> pending;
    // largest was read from the table; stale: the row of the largest CodeID was deleted since.
    bool read = false;
    bool stale = false;
  };
  struct XrefIdsState {
    // By table name.
    std::map<std::string, XrefIdsTable, std::less<>> last;
    bool hooked = false;
  } mXrefIds;

 public:
  // The end of the parse pass: the hook is taken off and the CodeIDs and sources in memory are
  // dropped (the family file may change before another import).
  void XrefIdsStop();

 private:

  // ---- Header of the file (KLibGedcomParserStates.cpp, KLibGedcomParserPreparse.cpp) ----
 public:
  const std::string& GetCharsetName() const { return mHeader.charsetName; }
  const std::string& GetSourceProgram() const { return mHeader.sourceProgram; }
  const std::string& GetSourceCorporation() const { return mHeader.sourceCorporation; }
  int GetSourceVersion() const { return mHeader.sourceVersion; }
  bool IsFromKelvora() const { return mHeader.fromKelvora; }
  bool AbbrHoldsTitle() const { return mHeader.abbrHoldsTitle; }

 private:
  struct HeaderState {
    // The program that wrote the file (upper case once the parse pass has read the header).
    std::string sourceProgram;
    std::string sourceCorporation;
    int sourceVersion = 0;
    bool fromKelvora = false;
    // ABBR holds the title of a source and TITL its document (files of some programs).
    bool abbrHoldsTitle = false;
    // The CHAR value as the parse pass read it.
    std::string charsetName;
  } mHeader;

  // ---- Pre-parse pass (KLibGedcomParserPreparse.cpp) ----
 public:
  void InitPreparse();
  [[nodiscard]] EKLibGedcomStep PreparseStep();
  EKLibGedcomStep PreparseStart();
  EKLibGedcomStep PreparseGedcomRecord();
  // The end of the pre-parse pass (kGedcomStepFailed without trailer); the input is rewound for
  // the parse pass.
  [[nodiscard]] EKLibGedcomStep EndPreparse();
  // GEDZ archives: unpacked into the package's "temp" folder, one entry per step, before
  // PreparseStart reads the extracted "gedcom.ged".
  EKLibGedcomStep GedzOpenArchive();
  EKLibGedcomStep GedzExtractEntry();
  EKLibGedcomStep GedzFinish();
  // The extraction folder of a GEDZ archive ("" for a plain file). The media folder option
  // and the cleaning pass read it.
  const std::string& GetExtractDir() const { return mPreparse.extractDir; }
  const std::string& GetCharValue() const { return mPreparse.charValue; }

 private:
  // Lists the key (parent kind, tag) for the user; gathering collects the sub-lines. True when
  // the key was listed already (the step then ends at once).
  [[nodiscard]] bool PreparseListTag(EKLibPreparseType parentType, EKLibGedcomTagAction fixedAction, bool gather,
                                     const std::string& value);
  struct PreparseState {
    PreparseStepFunction step = nullptr;
    bool headerDone = false;
    // The CHAR value as the pre-parse pass read it (upper case).
    std::string charValue;
    // The record kind of each level above the current line.
    std::vector<EKLibPreparseType> typeStack;
    EKLibPreparseType type = kPreparseTypeOther;
    int previousLevel = -1;
    std::unique_ptr<KLibGedzExtractor> gedz;
    std::string extractDir;
  } mPreparse;

  // ---- Person records (KLibGedcomParserPersons.cpp) ----
 public:
  // The start of an INDI record (the line's identifier in GetXref()): the person with the
  // CodeID of that identifier (its empty row made when it has none) loaded and pushed on
  // ContextStack; OnIndividu becomes current. kRecordNotStarted when the identifier is refused.
  HandlerResult StartIndividu();
  // The lines of a person record (level 1); EndIndividu saves the person when they are over.
  HandlerResult OnIndividu();
  [[nodiscard]] bool EndIndividu();
  // The rest of the line as a sex ('f', 'm', '?') and as a signature (1 yes, 2 no, 0 other).
  EKLibSexe ReadSexe();
  EKLibSignature ReadSignature();
  // A person tag with no rule: the tag settings decide (note text), otherwise it is logged
  // "Ignored tag" and skipped with its sub-lines.
  HandlerResult beginParseUnknownIndi();
  // The sub-lines of OCCU, TITL and REFN: their first line starts an attribute event
  // (occupation, title, generic event) through StartAttributeEvent.
  HandlerResult OnOccuDetails();
  HandlerResult OnTitlDetails();
  HandlerResult OnRefnDetails();
  // The sub-lines of _IMG: an OBJE without pointer makes a media linked to the person.
  HandlerResult OnImage();
  // ASSO with a pointer under a person: a person-to-person link of that kind, pushed on
  // ContextStack; its sub-lines go to OnLienIndividuIndividu.
  HandlerResult StartLienIndividu(EKLibTypeLienIndiIndi kind);
  // The CodeID of the default name record made by StartParsing (0 before, or without a
  // connection).
  int GetDefaultNameId() const { return mPersons.defaultNameId; }
  // Persons of the family file and of the import: true once their record (or the family
  // file's row) is known, false while they are only referenced.
  const std::map<int, bool>& GetPersonDefined() const { return mPersons.defined; }
  int GetIndividuCount() const { return mPersons.count; }

 private:
  // Goes one level deeper below the person record: handler (when not null) reads the
  // sub-lines, OnIndividu the line after them.
  void PersonsGoDeeper(StateHandler handler);
  // Once the last line is read: the parents of a person record left open by the end of the
  // input, then the main events of the persons and unions whose records ended (as
  // FindMainEventNaissance, FindMainEventDeces and GetMainEventMariage choose them), one
  // statement for all the persons and one for all the unions. Their events are all written by
  // then (a record's events are written before the record ends, and none change after).
  void FinishRecords();
  // The title of the event just started (on top of ContextStack).
  void PersonsTitleStartedEvent(const std::string& title);
  struct PersonState {
    std::map<int, bool> defined;
    // The value of the last OCCU line.
    std::string lastOccupation;
    // The surname of persons without a name.
    int defaultNameId = 0;
    int count = 0;
    // The persons whose record ended, whose main events FinishRecords writes.
    std::vector<int> ended;
    // The persons this import gave alternate names (married names included).
    std::set<int> withAlternateNames;
    // The person whose record is being read (0 between records).
    int open = 0;
  } mPersons;

  // ---- Personal names (KLibGedcomParserNames.cpp) ----
 public:
  HandlerResult StartNomPrincipal();
  HandlerResult OnNomPrincipal();
  [[nodiscard]] bool EndNomPrincipal();
  HandlerResult StartAlternateName();
  HandlerResult OnAlternateName();
  [[nodiscard]] bool EndAlternateName();
  // Takes the first double-quoted part out of text into nickname (both changed in place).
  static void ExtractQuotedNickname(std::string& text, std::string& nickname);

 private:
  // With the nickname option: the quoted part taken out of text, trimmed, into nickname; true
  // when it is not empty. Without the option nothing changes.
  [[nodiscard]] bool NamesTakeNickname(std::string& text, std::string& nickname);
  // An SPFX value: the person's first surname gets that particle (a new surname row; the
  // former row is deleted when nobody bears it any more).
  void NamesApplyParticle(class KLibIndividu& person, const std::string& particle);
  struct NameState {
    // The surname parts of the NAME lines being read, innermost last. They are kept here, not
    // on ContextStack: under a main name the person stays on top of ContextStack (a SOUR line
    // under the name cites the person); under an alternate name the alternate name is on top.
    std::vector<std::string> surnameTexts;
    // The next NAME of the person record is its main name.
    bool nextIsMain = true;
  } mNames;

  // ---- Family records (KLibGedcomParserFamilies.cpp) ----
 public:
  // Applies a PHRASE text to the record it qualifies (the record on top of ContextStack).
  using PhraseSetter = void (*)(KLibObjetDb* record, const std::string& text);
  // The start of a FAM record (the line's identifier in GetXref()): the union with the CodeID
  // of that identifier (a row holding only the CodeID written when none exists), pushed on
  // ContextStack; OnUnion becomes current. kRecordNotStarted when the union cannot be made.
  HandlerResult StartUnion();
  // The lines of a family record (level 1); EndUnion runs when they are over.
  HandlerResult OnUnion();
  // Spouse checks, merge with a stored union of the same couple, save, children's parents,
  // parent couples waiting for this family. False when no union is on ContextStack.
  [[nodiscard]] bool EndUnion();
  // A family tag with no rule of its own: logged "Ignored tag" and skipped with its sub-lines.
  HandlerResult beginParseUnknownFamily();
  // A PHRASE sub-structure whose text goes to setter when it ends.
  HandlerResult BeginPhrase(PhraseSetter setter);
  HandlerResult OnPhrase();
  [[nodiscard]] bool EndPhrase();
  // Every identifier of that table mapped to oldId now gives newId.
  void RedirectXref(int oldId, int newId, const std::string& table);
  int GetUnionCount() const { return mFamilies.count; }

 private:
  // Goes one level deeper below the family record: handler (when not null) reads the
  // sub-lines, OnUnion the line after them.
  void FamiliesGoDeeper(StateHandler handler);
  // A row of Unions holding only its CodeID (and its dates), so that the next new union gets
  // another CodeID. Nothing when the row exists.
  void EnsureUnionRow(int codeId);
  // The persons of a family record that has ended, kept so that parent couples read after it
  // still reach it.
  struct EndedUnion {
    int xrefEpoux = 0;
    int xrefEpouse = 0;
    // Whether the union's row holds these spouses (its save succeeded).
    bool saved = false;
    std::vector<int> children;
  };
  // The parent links of one child: false (after a warning) when they would make a person its
  // own ancestor.
  [[nodiscard]] bool CheckAncestryLoop(int xrefEnfant, int xrefPere, int xrefMere, const char* what);
  struct FamilyState {
    // The children (CHIL) of the family record being read.
    std::vector<int> children;
    // Family records that have ended, by their own CodeID and by the CodeID they were merged
    // into.
    std::map<int, EndedUnion> ended;
    PhraseSetter phraseSetter = nullptr;
    std::vector<std::string> phraseTexts;
    int count = 0;
    // The unions that family records saved (merged ones by the CodeID they were merged into),
    // whose main marriage FinishRecords writes.
    std::vector<int> saved;
    // The unions whose row this import made or found: their row is there (no union row goes
    // while the file is read).
    std::set<int> rows;
  } mFamilies;

  // ---- Parent links of persons (KLibGedcomParserFamilies.cpp) ----
 public:
  // The FAMC rule of a person record, the cursor after the tag: the person (its CodeID) becomes
  // a child of the union of the line's identifier in a parent couple that waits until that
  // family record ends (or, when that family record has ended already, is written when the
  // FAMC structure ends). OnFamc reads the sub-lines; returnState gets the line after them.
  // kRecordNotStarted when the value is not an identifier (the import fails).
  HandlerResult BeginFamc(int xrefIndividu, StateHandler returnState);
  HandlerResult OnFamc();
  [[nodiscard]] bool EndFamc();
  HandlerResult OnPediPhrase();
  // The PEDI value applied to a parent couple (kinds and override texts).
  static void ApplyPedigree(KLibCoupleParents& couple, const std::string& value);
  // The parent couples still waiting for their family record.
  size_t GetPendingParentsCount() const;

 private:
  // Writes one waiting parent couple whose family record has ended; sets the child's parents
  // when that family is its first and lists it as a child.
  void SaveLateParentCouple(KLibCoupleParents& couple);
  // Writes the father, mother and parents' union of a child's row (or, for the person whose
  // record is open, leaves them to the end of the record), and remembers them (false, nothing
  // remembered, when the write failed).
  [[nodiscard]] bool WriteParents(int child, int mere, int pere, int unionId);
  // The parents of a person's row as this import wrote them.
  struct StoredParents {
    int pere = 0;
    int mere = 0;
    int unionParents = 0;
  };
  struct ParentLinkState {
    // Parent couples by the CodeID of their union; an entry is emptied once written.
    std::multimap<int, std::unique_ptr<KLibCoupleParents>> pending;
    // The first union each child is given by FAMC.
    std::map<int, int> firstFamc;
    // The parents WriteParents wrote last into each child's row: the end of the child's record
    // saves them with the rest of the row.
    std::map<int, StoredParents> stored;
    // The persons whose parents wait for the end of their open record to be written with it.
    std::set<int> deferred;
    // Every person WriteParents made somebody's father or mother (never removed: a person
    // that is no longer anybody's parent only costs a walk up the tree that finds nothing).
    std::set<int> parents;
  } mParentLinks;

  // ---- Events, witnesses, research entries and person links (KLibGedcomParserEvents.cpp) ----
 public:
  // The event tag on the current line (the caller went one level deeper and pushed itself);
  // the owner is on top of ContextStack.
  HandlerResult StartEvent(int type, bool forPerson);
  HandlerResult StartAttributeEvent(int type);
  HandlerResult OnEvenement();
  [[nodiscard]] bool EndEvenement();
  HandlerResult OnEvenementDate();
  HandlerResult OnAgeEpoux();
  HandlerResult OnAgeEpouse();
  HandlerResult StartRechercheEvenement();
  HandlerResult OnRechercheEvenement();
  [[nodiscard]] bool EndRechercheEvenement();
  HandlerResult StartTemoin(EKLibTypeLienIndiEvent role);
  HandlerResult StartPartage(EKLibTypeLienIndiEvent role);
  HandlerResult OnLienIndividuEvenement();
  [[nodiscard]] bool EndLienIndividuEvenement();
  HandlerResult OnLienIndividuIndividu();
  [[nodiscard]] bool EndLienIndividuIndividu();
  HandlerResult beginParseUnknownEventRP();
  // The events of the destination family file before the import, then those of the import.
  const std::vector<int>& GetEventIds() const { return mEvents.ids; }

 private:
  // Writes the row of the event of entry (an entry owning it) with the fields read so far and
  // keeps those fields in the entry, so that the event's end writes only what changed since;
  // true when the row is written (now or before).
  bool EventsWriteRow(ContextEntry& entry, KLibEvenement& event);
  // A structure under an event being read needs the event's row (a citation, a witness, a
  // media link, a label): when record is such an event, its row is written now (once).
 public:
  void EventsWriteOpenEvent(KLibObjetDb* record);

 private:
  // The AGE line under an event's HUSB (husband) or WIFE.
  HandlerResult EventsOnAge(bool husband);
  // Goes one level deeper below the event on top of ContextStack: handler (when not null)
  // reads the sub-lines, OnEvenement the line after them.
  void EventsGoDeeper(StateHandler handler);
  // The rule of RELA, ROLE and TYPE under a person-event link (forEvent) or a person-person
  // link: a known word sets the role or kind, any other text becomes the link's title.
  void EventsApplyLinkRole(KLibObjetDb* link, bool forEvent);
  // The event tag settings' subdivision treatment: the text becomes (part of) the title of the
  // event's place subdivision.
  void EventsSetSubdivisionText(KLibEvenement& event, const std::string& text);
  struct EventState {
    std::vector<int> ids;
  } mEvents;

  // ---- Places of events (KLibGedcomParserPlaces.cpp) ----
 public:
  // PLAC under an event (the event on top of ContextStack; OnEvenement went one level deeper
  // and pushed itself).
  void StartLieu();
  HandlerResult OnLieu();
  [[nodiscard]] bool EndLieu();
  HandlerResult OnLieuMap();
  [[nodiscard]] bool EndLieuMap();
  // The comparison key of every place of the family file and of every non-empty place this
  // import saved, to its CodeID.
  const std::map<std::string, int>& GetLieuKeys() const { return mPlaces.keys; }

 private:
  // The texts of a PLAC value cut into town, place code, department, region, country and
  // subdivision, by the file's own format, the place splitter or the user's order.
  void PlacesSplitValue(const std::string& value, std::string (&levels)[kGedcomPlaceLevelCount]);
  // The levels the place splitter finds in a place text (all empty without a splitter); the
  // pre-parse pass splits its sample places with it too.
  void PlacesLocalise(const std::string& value, std::string (&levels)[kGedcomPlaceLevelCount]);
  struct PlaceState {
    // The place splitter (made with a connection: it reads the reference gazetteer).
    std::unique_ptr<KLibLocaliseLieuGedcom> splitter;
    // The result map of the place splitter, reused for every place text.
    std::map<std::string, std::string> parts;
    std::map<std::string, int> keys;
  } mPlaces;

  // ---- Change and creation dates (KLibGedcomParserDates.cpp) ----
 public:
  // A record handler meeting CHAN (CREA) goes one level deeper with itself pushed and sets
  // mCurrentState = OnChan (OnCrea); the record is on top of ContextStack. The later of the
  // imported date and the record's DateModification (DateCreation) is kept in the record,
  // which its own handler saves.
  HandlerResult OnChan();
  HandlerResult OnCrea();
  // OnChan for a CHAN line, OnCrea for a CREA line.
  StateHandler ChangeDateHandler() const;
  HandlerResult OnChanDate();
  HandlerResult OnCreaDate();
  [[nodiscard]] bool EndChanDate();
  [[nodiscard]] bool EndCreaDate();
  // A tag some programs write with a meaning of their own (see KLibGedcomParserDates.cpp);
  // true when it took the line.
  [[nodiscard]] bool HandleProgramTags();

 private:
  HandlerResult ChangeStart(bool creation);
  HandlerResult ChangeOnDate(bool creation);
  [[nodiscard]] bool ChangeEndDate(bool creation);
  struct ChangeDateState {
    // The dates of CHAN.DATE and CREA.DATE being read, innermost last.
    std::vector<std::unique_ptr<KLibDate>> dates;
  } mChangeDates;

  // ---- Notes (KLibGedcomParserNotes.cpp) ----
  // A family file keeps one note per owner. Owners reach these starts when they meet NOTE,
  // _RECH or a tag imported as note text, after going one level deeper and pushing their own
  // handler (StartNoteStructure does both for NOTE). The owner is on top of ContextStack.
 public:
  // A NOTE line under an owner: the expected level one deeper, owner pushed, then
  // StartNotePointer (value is a pointer) or StartNote (inline text).
  HandlerResult StartNoteStructure(StateHandler owner);
  // A level-0 NOTE record (its start in TopLevelRecordStart): blanks skipped, then StartNote.
  HandlerResult StartNoteRecord();
  // A note record (an identifier on the line) or an inline note of the owner on top of
  // ContextStack.
  HandlerResult StartNote();
  // NOTE @Nx@ under an owner: the owner gets the record's note, a copy of it, or (when it
  // has a note already) the record's text appended to its note when the record ends.
  HandlerResult StartNotePointer();
  // A person's _RECH line (the person handler calls it at the line; it goes deeper itself).
  HandlerResult StartNoteRecherche(StateHandler owner);
  HandlerResult StartNoteRechercheInline();
  // The lines of a note; EndNote writes it.
  HandlerResult OnNote();
  [[nodiscard]] bool EndNote();
  // A tag the tag settings import as note text (the caller has gone one level deeper): label
  // (or the tag), a blank and the value, then one line per sub-line, appended to the owner's note.
  HandlerResult BeginTagAsNote(const std::string& label);
  HandlerResult OnTagAsNote();
  [[nodiscard]] bool EndTagAsNote();
  // Note records given to an owner by a pointer; for the cleaning pass: the note records
  // whose text went into an owner's note (record CodeID -> owner's note CodeID).
  const std::vector<int>& GetNotesLinked() const { return mNotes.linked; }
  const std::map<int, int>& GetNoteMerge() const { return mNotes.merge; }

 private:
  // Note load and write (nothing without a connection); a note that cannot be written is said
  // in the import log.
  void NoteLoad(KLibNote& note, int codeId);
  bool NoteWrite(KLibNote& note);
  // The inline part shared by StartNote and StartNoteRechercheInline.
  HandlerResult NoteStartInline(bool recherche);
  // The pointer part shared by StartNotePointer and StartNoteRecherche.
  HandlerResult NoteStartPointer(bool recherche);
  // The start value of a NOTE or _RECH line into the note text (marker rule).
  void NoteReadFirstValue();
  struct NoteState {
    // Text of the note on top of ContextStack.
    std::string text;
    std::vector<int> linked;
    std::map<int, int> merge;
    // Copies made for the second and later owners of a note record not read yet (record
    // CodeID -> copies): the record's text goes into each copy when the record ends.
    std::map<int, std::vector<int>> copies;
    // Note records whose level-0 record has been read.
    std::vector<int> recordsRead;
    // The note ending is a level-0 note record (one flag per note on ContextStack).
    std::vector<bool> isRecord;
    // The texts of tags imported as notes, innermost last.
    std::vector<std::string> tagTexts;
  } mNotes;

  // ---- Sources (KLibGedcomParserSources.cpp) ----
 public:
  // Record start ("SOUR" in TopLevelRecordStart); also reads inline sources of persons, events
  // and names.
  HandlerResult StartSource();
  HandlerResult OnSource();
  [[nodiscard]] bool EndSource();
  HandlerResult LinkSourceRepository();
  HandlerResult OnSourceRepository();
  HandlerResult OnSourceCallNumber();
  HandlerResult beginParseUnknownSource();
  HandlerResult OnTranscription();
  // Appends text (after "prefix " when prefix is not empty) to the owner's note on a new line,
  // saves the note (a failed write is said in the import log) and sets the owner's XrefNote.
  // False when owner has no note property.
  bool AppendNoteText(KLibObjetDb* owner, const std::string& text, const std::string& prefix);
  // Fills the comparison keys of sources and repositories with those of the family file's
  // records (the pre-parse calls it when the file already has sources or repositories).
  void LoadSourceAndRepositoryKeys();
  const std::map<std::string, int>& GetSourceKeys() const { return mSources.keys; }
  int GetSourceCount() const { return mSources.count; }

 private:
  // The source's row is written (SourceState::written).
  void SourcesMarkWritten(int codeId);
  struct SourceState {
    // Comparison key (KLibRequeteSource::GetSourceSignature) to CodeID.
    std::map<std::string, int> keys;
    // The URL lines after the first one of the source being read.
    std::string extraUrls;
    // The sources whose rows this import wrote (a record or the row that stands for one until
    // the record is read): a citation needs its source's row. Kept with the update hook set
    // (XrefIdsHook), which takes out the rows deleted.
    std::set<int> written;
    int count = 0;
  } mSources;

  // ---- Repositories (KLibGedcomParserSources.cpp) ----
 public:
  // Record start ("REPO" in TopLevelRecordStart); also reads a REPO line without pointer under
  // a source.
  HandlerResult StartRepository();
  HandlerResult OnRepository();
  [[nodiscard]] bool EndRepository();
  HandlerResult beginParseUnknownRepository();
  const std::map<std::string, int>& GetRepositoryKeys() const { return mRepositories.keys; }

 private:
  struct RepositoryState {
    // Comparison key (KLibRequeteRepository::GetKey) to CodeID.
    std::map<std::string, int> keys;
  } mRepositories;

  // ---- Source citations and the shared source (KLibGedcomParserCitations.cpp) ----
 public:
  HandlerResult StartCitationIndividu();
  HandlerResult StartCitationEvenement();
  HandlerResult StartCitation();
  // The fallback of sub-structure handlers for a tag they have no rule for: SOUR becomes a
  // citation, anything else is logged as ignored and skipped.
  HandlerResult CitationOrUnknownTag(int level, StateHandler returnState);
  HandlerResult OnCitationTail();
  HandlerResult OnCitation();
  [[nodiscard]] bool EndCitation();
  HandlerResult OnCitationQuality();
  // The shared source of the import, saved with its repository before the first line; false
  // when it could not be written.
  [[nodiscard]] bool SaveSharedSource();
  // The shared source's citations of a person and of an event, by the link mode.
  void CiteSharedSourceForIndividu(int codeId);
  void CiteSharedSourceForEvenement(KLibEvenement& event);

 private:
  // The link of a citation by pointer (person or event) on the owner found on ContextStack.
  HandlerResult CitationStartLink(bool forPerson);
  // The step under a citation started by CitationOrUnknownTag: takes the owner reference off
  // ContextStack and hands the line back to the handler that met the SOUR.
  HandlerResult OnCitationReturn();
  // Writes the citations on ContextStack whose rows are not written yet, lowest first.
  void CitationsWriteOpen();
  // Takes the owner reference (or the null entry) of StartCitation off ContextStack and gives
  // back the text of the note that was being read around the citation.
  void CitationEndOwnerCopy();
  struct CitationState {
    // The texts of notes read around citations started by StartCitation, innermost last: a
    // note of the citation gathers its own text meanwhile.
    std::vector<std::string> noteTexts;
  } mCitations;

  // ---- Media (KLibGedcomParserMedia.cpp) ----
 public:
  // The record start of "OBJE" and "_PHOTO" (StartMedia without link query).
  HandlerResult StartMediaRecord();
  // A media record, or an inline OBJE under an owner (on top of ContextStack) with the
  // owner's media-link query: the owner is linked to the new media.
  HandlerResult StartMedia(std::shared_ptr<KLibLienMediaQueries> query);
  HandlerResult OnMedia();
  [[nodiscard]] bool EndMedia();
  HandlerResult beginParseUnknownMedia();
  // OBJE @M1@ under the owner on top of ContextStack (the caller went one level deeper).
  HandlerResult StartMediaLink(std::shared_ptr<KLibLienMediaQueries> query);
  HandlerResult OnMediaLink();
  [[nodiscard]] bool EndMediaLink();
  int GetMediaCount() const { return mMedia.count; }

 private:
  // An OBJE line (with or without pointer) under the owner on top of ContextStack: the caller
  // went one level deeper. Whatever the start answers, the media lines are read.
  void MediaStartUnderOwner(std::shared_ptr<KLibLienMediaQueries> query);
  struct MediaState {
    // The line of the FILE of the media being read.
    int fileLine = 0;
    int count = 0;
  } mMedia;

  // ---- Addresses (KLibGedcomParserAddresses.cpp) ----
 public:
  // The address of the person (forPerson) or union on top of ContextStack, started by the
  // current ADDR, PHON, EMAIL, FAX, _FAX or WWW line.
  HandlerResult StartAdresse(bool forPerson);
  HandlerResult OnAddress();
  [[nodiscard]] bool EndAddress();

 private:
  struct AddressState {
    // The first address of each family record (union CodeID -> address CodeID), linked to
    // both spouses when the record ends.
    std::map<int, int> unionAddresses;
  } mAddresses;

  // ---- Labels (KLibGedcomParserLabels.cpp) ----
 public:
  // Links the label titled text (made when the file has none) to the owner of property, once.
  void LinkEtiquette(KLibPropertyEtiquette* property, const std::string& text);

  // ---- Cleaning pass (KLibGedcomParserCleaning.cpp) ----
 public:
  // The cleaning pass after a parse pass that reached the end of the input.
  void CleanAfterImport();

 private:
  // The largest CodeID of the tables the cleaning pass deletes from, read when the parser is
  // made (before anything is imported). Rows above them are this import's; rows up to them
  // were in the family file before and the cleaning pass never deletes them.
  struct CleaningLastIds {
    int individus = 0;
    int notes = 0;
    int noms = 0;
    int repositories = 0;
    int unions = 0;
  };
  static CleaningLastIds CleaningReadLastIds(KLibDatabaseFiler* connection);
  CleaningLastIds mLastIdsBeforeImport;
  // The steps of CleanAfterImport that work on the family file.
  void CleanDefaultName();
  void CleanNotes();
  void CleanRepositories();
  void CleanPersons();
  void CleanUnions();
};
