#pragma once
// The line reader of the GEDCOM importer: it opens the input, finds its byte-order mark, its
// end of line and (from the mark, or the encoding its owner sets from the CHAR line) its
// character set, and hands out one line at a time as UTF-8 text, with the reading primitives
// of the handlers: the level, the identifier, the tag and the value with its CONC and CONT
// continuation lines.
//
// The reader knows nothing of records or of a family file. Its messages (buffer growth, no end
// of line, a character set it cannot convert) go to the message sink it was given, already
// formatted with their line number; without a sink they are dropped. An input without an end
// of line in its first 300 code units, or with a line whose character set cannot be converted,
// makes the reader unreadable (IsUnreadable), which its owner reports as a fatal error.
//
// A line is read once; a handler that needs the next line to decide (the end of a value, the
// level of the line after an event) hands it back with UnreadLine, and the next ReadLine gives
// it again from its start.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// A file closed with its owner.
struct KLibGedcomFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using KLibGedcomFile = std::unique_ptr<FILE, KLibGedcomFileCloser>;

class KLibGedcomLineReader {
 public:
  using MessageSink = std::function<void(const std::string& message)>;

  // End-of-line kinds.
  enum EKLibGedcomEol : int { kEolNone = 0, kEolCR = 1, kEolLF = 2, kEolCRLF = 3 };

  explicit KLibGedcomLineReader(MessageSink sink = nullptr);
  ~KLibGedcomLineReader();
  KLibGedcomLineReader(const KLibGedcomLineReader&) = delete;
  KLibGedcomLineReader& operator=(const KLibGedcomLineReader&) = delete;

  // ---- Input ----
  // Opens the file for a pass (binary read), closing the one open before; false when it cannot
  // be opened.
  [[nodiscard]] bool Open(const std::string& path);
  void Close();
  FILE* GetFile() const { return mFile.get(); }
  // The byte-order mark of the input: its length, the code unit width and the encoding it
  // implies (UTF-16 without a mark is found from the zero byte of the first unit). The input is
  // rewound; nothing without an input.
  void DetectByteOrderMark();
  // The end of line of the input, looked for in its first 300 code units. None found: the
  // message "<fatal error> No EOL delimiter found" and the reader is unreadable. The input is
  // rewound; nothing without an input.
  void DetectEndOfLine();
  // The size of the input in bytes (GetFileSize); the input is rewound.
  void MeasureFileSize();
  // Reads past the byte-order mark (counted in the bytes read).
  void SkipByteOrderMark();
  // Back to the start of the input for another pass: no line, no tag, nothing read or handed
  // back, the trailer not reached.
  void Restart();

  // ---- Character sets ----
  // The converter name of a CHAR value ("" for a value outside the table; exact comparison).
  static std::string EncodingForCharValue(const std::string& charValue);
  // The encoding of the lines ("" reads the bytes as they are).
  void SetEncoding(const std::string& encoding) { mEncoding = encoding; }
  const std::string& GetEncoding() const { return mEncoding; }

  // ---- Lines ----
  // Reads the next non-empty line (empty lines are counted, not handed out), or gives the line
  // handed back again; false at the end of the input. The identifier is cleared and the cursor
  // set on the first non-blank character.
  [[nodiscard]] bool ReadLine();
  // The next ReadLine gives the current line again, from its start.
  void UnreadLine();
  // The level of the line after the current one (-1 when there is none or it has no level);
  // that line is handed back and the level of the current line kept.
  int PeekNextLevel();
  // Back to the first non-blank character of the line.
  void RewindLine();
  // The level at the cursor: one to three digits (else -1).
  int ReadLevel();
  // Skips blanks; true when there was at least one.
  bool SkipSpaces();
  // The characters up to the next blank.
  void ReadTag();
  // Back to the first character after the tag and its one delimiter (the value of a CONC line
  // keeps its leading blanks).
  void SkipToValue();
  // An identifier "@...@" at the cursor (of any length; "@@" at its start is an escaped "@",
  // no identifier); cleared when there is none.
  bool ReadXref();
  // The value from the cursor with its CONC and CONT lines (one level below level); CONT adds a
  // blank (spaceForCont) or a line break. "@@" reads as "@". The line after the value is handed
  // back, and the level of the current line kept.
  std::string ReadValue(int level, bool spaceForCont);
  // The rest of the line as "YES" or "Y" (any case).
  bool ReadYesNo();
  // The rest of the current line from the cursor (no continuation lines).
  std::string RestOfLine() const;

  // ---- State ----
  int GetBomLength() const { return mBomLength; }
  int GetUnitWidth() const { return mUnitWidth; }
  EKLibGedcomEol GetEolKind() const { return mEolKind; }
  const std::string& GetLine() const { return mLine; }
  const std::string& GetTag() const { return mTag; }
  const std::string& GetXref() const { return mXref; }
  int GetLevel() const { return mLevel; }
  int GetLineNumber() const { return mLineNumber; }
  int64_t GetFileSize() const { return mFileSize; }
  int64_t GetBytesRead() const { return mBytesRead; }
  size_t GetBufferSize() const { return mBufferSize; }
  // Once the trailer is reached no line continues a value any more.
  bool IsTrailerReached() const { return mTrailerReached; }
  void SetTrailerReached(bool reached) { mTrailerReached = reached; }
  // A line could not be converted: it reads as an empty line, and so does every later one.
  bool HasFailedConverter() const { return !mFailedConverter.empty(); }
  // No end of line was found, or a line could not be converted.
  bool IsUnreadable() const { return mUnreadable; }

 private:
  // A blank between the parts of a line.
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
  void Message(const std::string& message) const;
  // Grows both line buffers geometrically when the raw line reaches mBufferSize bytes.
  void GrowBuffers();
  // Reads one code unit (1 or 2 bytes) of the input into unit; answers the number of bytes read.
  int ReadUnit(unsigned char unit[2]);
  bool IsDelimiterUnit(const unsigned char unit[2], int width, unsigned char ascii) const;
  size_t ReadRawLine();
  void Transcode(size_t length);

  MessageSink mSink;
  KLibGedcomFile mFile;
  int mBomLength = 0;
  int mUnitWidth = 1;
  EKLibGedcomEol mEolKind = kEolNone;
  std::string mEncoding;
  std::string mRawLine;  // the raw bytes of the line (capacity mBufferSize)
  size_t mBufferSize = 128;
  std::string mLine;  // the line in UTF-8, cut at its first NUL byte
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
  bool mUnreadable = false;
  int64_t mFileSize = 0;
  int64_t mBytesRead = 0;
};

// The two primitives every handler calls on every line, inline.
inline int KLibGedcomLineReader::ReadLevel() {
  int digits = 0;
  int value = 0;
  while (digits < 4 && mCursor < mLine.size() && mLine[mCursor] >= '0' && mLine[mCursor] <= '9') {
    value = value * 10 + (mLine[mCursor] - '0');
    ++digits;
    ++mCursor;
  }
  mLevel = digits >= 1 && digits <= 3 ? value : -1;
  return mLevel;
}

inline bool KLibGedcomLineReader::SkipSpaces() {
  const size_t start = mCursor;
  while (mCursor < mLine.size() && IsBlank(mLine[mCursor])) ++mCursor;
  return mCursor > start;
}
