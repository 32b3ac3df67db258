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
// (KLibGedcomParserIndividu.cpp, ...). A record handler is a StateHandler and applies the level
// rule first:
//     int KLibGedcomParser::OnIndividu() {
//       int result = 0;
//       if (HandleLevelChange(&KLibGedcomParser::OnIndividu, &KLibGedcomParser::EndIndividu, result))
//         return result;
//       ... act on mTag; unknown tags: return EndStateGoToUnknownSection(mLevel, &KLibGedcomParser::OnIndividu);
//     }
// Top-level records reach their start through TopLevelRecordStart (KLibGedcomParserStates.cpp):
// a record kind whose handlers exist adds its tag there; until then its records are skipped as
// unknown tags. The places marked "plugs in here" below name the other hooks.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gedcom/KLibGedcomPreparseResults.h"
#include "gedcom/KLibImportExportCallback.h"

class KLibDatabaseFiler;
class KLibGedzExtractor;
class KLibLocaliseLieuGedcom;
class KLibObjetDb;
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
    static ContextEntry Record(KLibObjetDb* r) { return ContextEntry{r ? kRecord : kNull, r, false}; }
    static ContextEntry Null() { return ContextEntry{kNull, nullptr, false}; }
    static ContextEntry Flag(bool f) { return ContextEntry{kFlag, nullptr, f}; }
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
  void SetPreparseResults(KLibGedcomPreparseResults* results) { mPreparseResults = results; }
  void SetTagParams(std::vector<KLibGedcomParamsTags>* params) { mTagParams = params; }
  // The option setters of places, shared source and import options plug in here with their
  // option classes.
  KLibSession* GetSession() const;
  KLibDatabaseFiler* GetConnection() const { return mConnection; }
  const std::string& GetLogPath() const { return mLogPath; }
  const std::string& GetInputPath() const { return mInputPath; }
  // The GEDZ extraction replaces the input with the extracted file.
  void SetInputPath(const std::string& path) { mInputPath = path; }

  // The start of the parse pass: skips the byte-order mark, OnBegin, the start message and the
  // clocks. (The shared source and the default name record plug in here with their handlers.)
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
  int EndStateGoToUnknownSection(int level, StateHandler returnState);
  void PushState(StateHandler handler);
  bool PopState(bool keepLevel);
  void PushContext(const ContextEntry& entry);
  ContextEntry PopContext();
  ContextEntry TopContext();
  int ContextCount() const { return static_cast<int>(mContextStack.size()); }
  int GetCodeIdForXref(const std::string& xref, const std::string& table);
  bool CreateEmptyIndividu(int codeId);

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
  // The query objects and the default name record plug in here.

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
  // Lookups of the destination family file for the parse. mSourceKeys, mRepositoryKeys and
  // mLieuKeys plug in here once the query layer gives the comparison keys.
  std::vector<int> mEventIds;
  std::unique_ptr<KLibGedzExtractor> mGedz;
  std::string mExtractDir;
};
