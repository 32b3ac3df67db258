// The line reader of the GEDCOM importer: byte-order mark, end of line, character sets, the
// lines as UTF-8 text and the reading primitives of the handlers.

#include "gedcom/KLibGedcomLineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "session/KLibAnsel.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringEncoding.h"
#include "session/KLibStringFormat.h"

namespace {

// True when the bytes are well-formed UTF-8 in the strict sense (no overlong form, no
// surrogate, nothing above U+10FFFF): the converter would hand them back unchanged.
bool GedcomReaderIsStrictUTF8(const char* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t continuation = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      continuation = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      continuation = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      continuation = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (length - i - 1 < continuation) return false;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k <= continuation; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += continuation + 1;
  }
  return true;
}

bool GedcomReaderIsASCII(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

}  // namespace

KLibGedcomLineReader::KLibGedcomLineReader(MessageSink sink) : mSink(std::move(sink)) {
  mRawLine.reserve(mBufferSize);
  mLine.reserve(2 * mBufferSize);
}

KLibGedcomLineReader::~KLibGedcomLineReader() { Close(); }

void KLibGedcomLineReader::Message(const std::string& message) const {
  if (mSink) mSink(message);
}

bool KLibGedcomLineReader::Open(const std::string& path) {
  Close();
  mFile.reset(std::fopen(path.c_str(), "rb"));
  return mFile != nullptr;
}

void KLibGedcomLineReader::Close() {
  mFile.reset();
}

void KLibGedcomLineReader::MeasureFileSize() {
  if (mFile == nullptr) return;
  std::fseek(mFile.get(), 0, SEEK_END);
  const long size = std::ftell(mFile.get());
  mFileSize = size > 0 ? size : 0;
  std::rewind(mFile.get());
}

void KLibGedcomLineReader::SkipByteOrderMark() {
  if (mFile == nullptr) return;
  for (int i = 0; i < mBomLength; ++i) {
    if (std::fgetc(mFile.get()) == EOF) break;
    ++mBytesRead;
  }
}

void KLibGedcomLineReader::Restart() {
  mReplayLine = false;
  mBytesRead = 0;
  mLineNumber = 0;
  if (mFile != nullptr) std::rewind(mFile.get());
  mRawLine.clear();
  mLine.clear();
  mCursor = 0;
  mTag.clear();
  mTrailerReached = false;
}

std::string KLibGedcomLineReader::EncodingForCharValue(const std::string& charValue) {
  static const char* const kTable[][2] = {
      {"ANSI", "CP1252"},    {"IBM WINDOWS", "CP1252"}, {"MACINTOSH", "MACINTOSH"}, {"IBMPC", "CP437"},
      {"UNICODE", "UTF-8"},  {"ASCII", "ASCII"},        {"ANSEL", "ANSEL"},         {"UTF-8", "UTF-8"},
      {"UTF-16LE", "UTF-16LE"}, {"UTF-16BE", "UTF-16BE"},
  };
  // glibc's iconv names the Macintosh set "MACINTOSH".
  for (const auto& row : kTable)
    if (charValue == row[0]) return row[1];
  return std::string();
}

void KLibGedcomLineReader::DetectByteOrderMark() {
  FILE* file = mFile.get();
  if (file == nullptr) return;
  std::rewind(file);
  unsigned char bytes[3] = {0, 0, 0};
  const size_t count = std::fread(bytes, 1, 3, file);
  if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    mBomLength = 3;
    mEncoding = "UTF-8";
  } else if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    mBomLength = 2;
    mUnitWidth = 2;
    mEncoding = "UTF-16BE";
  } else if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    mBomLength = 2;
    mUnitWidth = 2;
    mEncoding = "UTF-16LE";
  } else {
    mBomLength = 0;
    // UTF-16 without a mark: a GEDCOM file begins with an ASCII digit, so one zero byte in
    // the first code unit tells the byte order. Without this its CHAR line could not be read.
    if (count >= 2 && bytes[0] != 0 && bytes[1] == 0) {
      mUnitWidth = 2;
      mEncoding = "UTF-16LE";
    } else if (count >= 2 && bytes[0] == 0 && bytes[1] != 0) {
      mUnitWidth = 2;
      mEncoding = "UTF-16BE";
    }
  }
  std::rewind(file);
}

int KLibGedcomLineReader::ReadUnit(unsigned char unit[2]) {
  int count = 0;
  for (int i = 0; i < mUnitWidth; ++i) {
    const int c = std::fgetc(mFile.get());
    if (c == EOF) break;
    unit[count++] = static_cast<unsigned char>(c);
  }
  return count;
}

bool KLibGedcomLineReader::IsDelimiterUnit(const unsigned char unit[2], int width, unsigned char ascii) const {
  if (mUnitWidth == 1) return width == 1 && unit[0] == ascii;
  if (width != 2) return false;
  if (mEncoding == "UTF-16BE") return unit[0] == 0 && unit[1] == ascii;
  return unit[0] == ascii && unit[1] == 0;
}

void KLibGedcomLineReader::DetectEndOfLine() {
  if (mFile == nullptr) return;
  std::rewind(mFile.get());
  mEolKind = kEolNone;
  unsigned char unit[2] = {0, 0};
  for (int i = 0; i < 300; ++i) {
    const int width = ReadUnit(unit);
    if (width < mUnitWidth) break;
    if (IsDelimiterUnit(unit, width, '\r')) {
      unsigned char next[2] = {0, 0};
      const int nextWidth = ReadUnit(next);
      mEolKind = IsDelimiterUnit(next, nextWidth, '\n') ? kEolCRLF : kEolCR;
      break;
    }
    if (IsDelimiterUnit(unit, width, '\n')) {
      mEolKind = kEolLF;
      break;
    }
  }
  std::rewind(mFile.get());
  if (mEolKind == kEolNone) {
    Message("<fatal error> No EOL delimiter found");
    mUnreadable = true;
  }
}

void KLibGedcomLineReader::GrowBuffers() {
  const size_t oldSize = mBufferSize;
  mBufferSize = oldSize * 2;
  Message(StringWithFormat("[Ligne %d] : Buffer size limit reached. Relloc : %zu  => %zu", mLineNumber, oldSize,
                           mBufferSize));
  mRawLine.reserve(mBufferSize);
  mLine.reserve(2 * mBufferSize);
}

size_t KLibGedcomLineReader::ReadRawLine() {
  mRawLine.clear();
  if (mFile == nullptr) return 0;
  const unsigned char delimiter = mEolKind == kEolLF || mEolKind == kEolNone ? '\n' : '\r';
  unsigned char unit[2] = {0, 0};
  auto append = [this](const unsigned char* bytes, int width) {
    for (int i = 0; i < width; ++i) {
      mRawLine.push_back(static_cast<char>(bytes[i]));
      if (mRawLine.size() >= mBufferSize) GrowBuffers();
    }
  };
  for (;;) {
    const int width = ReadUnit(unit);
    if (width == 0) break;
    mBytesRead += width;
    if (IsDelimiterUnit(unit, width, delimiter)) {
      if (mEolKind != kEolCRLF) break;
      unsigned char next[2] = {0, 0};
      const int nextWidth = ReadUnit(next);
      mBytesRead += nextWidth;
      if (nextWidth == 0 || IsDelimiterUnit(next, nextWidth, '\n')) break;
      // A CR without its LF is a character of the line, and so is the unit after it.
      append(unit, width);
      append(next, nextWidth);
      continue;
    }
    append(unit, width);
  }
  return mRawLine.size();
}

void KLibGedcomLineReader::Transcode(size_t length) {
  if (mEncoding.empty() ||
      (mEncoding == "UTF-8" && GedcomReaderIsStrictUTF8(mRawLine.data(), length)) ||
      (mEncoding == "ASCII" && GedcomReaderIsASCII(mRawLine.data(), length))) {
    // Nothing to convert: the converter would give the same bytes back.
    mLine.assign(mRawLine.data(), length);
  } else if (mEncoding == "ANSEL") {
    mLine = ConvertAnselToUTF8(mRawLine.c_str());
  } else {
    // Four bytes of UTF-8 per input byte always suffice: the converted line is never cut.
    const size_t capacity = 4 * length + 4;
    mConvertBuffer.assign(capacity + 1, '\0');
    if (length > 0 && ConvertBufferEncoding(mRawLine.data(), length, mConvertBuffer.data(), capacity, "UTF-8",
                                            mEncoding) == nullptr) {
      if (mFailedConverter.empty())
        Message(StringWithFormat("[Ligne %d] : <fatal error> Cannot open the character set converter from %s to UTF-8",
                                 mLineNumber + 1, mEncoding.c_str()));
      mFailedConverter = mEncoding;
      mUnreadable = true;
      mLine.clear();
      return;
    }
    mLine.assign(mConvertBuffer.c_str());
  }
  const size_t nul = mLine.find('\0');
  if (nul != std::string::npos) mLine.resize(nul);
}

bool KLibGedcomLineReader::ReadLine() {
  if (mReplayLine) {
    mReplayLine = false;
    return true;
  }
  for (;;) {
    if (mFile == nullptr) return false;
    const int c = std::fgetc(mFile.get());
    if (c == EOF) return false;
    std::ungetc(c, mFile.get());
    const size_t length = ReadRawLine();
    Transcode(length);
    ++mLineNumber;
    mXref.clear();
    RewindLine();
    if (length > 0) return true;
    // Two delimiters in a row: the empty line is counted and not handed out.
  }
}

void KLibGedcomLineReader::UnreadLine() {
  mReplayLine = true;
  RewindLine();
}

int KLibGedcomLineReader::PeekNextLevel() {
  const int level = mLevel;
  int next = -1;
  if (ReadLine()) {
    next = ReadLevel();
    UnreadLine();
  }
  mLevel = level;
  return next;
}

void KLibGedcomLineReader::RewindLine() {
  mCursor = 0;
  while (mCursor < mLine.size() && IsBlank(mLine[mCursor])) ++mCursor;
}

std::string KLibGedcomLineReader::RestOfLine() const {
  return mCursor < mLine.size() ? mLine.substr(mCursor) : std::string();
}

void KLibGedcomLineReader::ReadTag() {
  const size_t start = mCursor;
  while (mCursor < mLine.size() && !IsBlank(mLine[mCursor])) ++mCursor;
  mTag.assign(mLine, start, mCursor - start);
  mTagEnd = mCursor;
}

void KLibGedcomLineReader::SkipToValue() {
  mCursor = std::min(mTagEnd, mLine.size());
  if (mCursor < mLine.size() && IsBlank(mLine[mCursor])) ++mCursor;
}

bool KLibGedcomLineReader::ReadXref() {
  size_t end = mCursor;
  while (end < mLine.size() && !IsBlank(mLine[end])) ++end;
  const size_t length = end - mCursor;
  // Identifiers of any length are taken (no fixed buffer limits them).
  if (length >= 1 && mLine[mCursor] == '@' && mLine[end - 1] == '@' && (length < 2 || mLine[mCursor + 1] != '@')) {
    mXref.assign(mLine, mCursor, length);
    mCursor = end;
    return true;
  }
  mXref.clear();
  return false;
}

std::string KLibGedcomLineReader::ReadValue(int level, bool spaceForCont) {
  std::string value = RestOfLine();
  const int rememberedLevel = mLevel;
  bool handBack = false;
  while (ReadLine()) {
    if (mTrailerReached) {
      handBack = true;
      break;
    }
    ReadLevel();
    if (mLevel < 0 || mLevel > level + 1) {
      value += RestOfLine();
      continue;
    }
    if (!SkipSpaces()) {
      value += RestOfLine();
      continue;
    }
    ReadTag();
    if (mTag.empty()) {
      value += RestOfLine();
      continue;
    }
    if (mLevel != level + 1) {
      handBack = true;
      break;
    }
    if (mTag == "CONC") {
      // Blanks after the one delimiter belong to the text: programs cut lines before a blank.
      SkipToValue();
      value += RestOfLine();
    } else if (mTag == "CONT") {
      SkipSpaces();
      if (!value.empty()) value += spaceForCont ? " " : "\r\n";
      value += RestOfLine();
    } else {
      handBack = true;
      break;
    }
  }
  // The line that ended the value comes back to the caller. When the input ended instead,
  // nothing is handed back: every line read belonged to the value (handing the last one back
  // would read it twice, and a value line at the end of the input would come back forever).
  if (handBack) UnreadLine();
  std::string result;
  result.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    result.push_back(value[i]);
    if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
  }
  mLevel = rememberedLevel;
  return result;
}

bool KLibGedcomLineReader::ReadYesNo() {
  const std::string word = StrUCD(RestOfLine());
  return word == "YES" || word == "Y";
}
