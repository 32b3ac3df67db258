#pragma once
// One RTF text read into tokens and the plain characters they stand for.
//
// The document keeps the source bytes. Each plain character remembers the bytes that wrote
// it (a run of text, \'hh, \uN with its fallback, a control word such as \par or \emdash),
// so edits remove or replace exactly those bytes and leave every group, font, colour and
// paragraph setting around them as it was.
//
// Character positions are Unicode code points of the plain text: the UTF-8 characters of
// the core's text functions. For text inside the Basic Multilingual Plane they equal the
// UTF-16 positions a platform string would use; a character beyond it (an emoji, written
// in RTF as a surrogate pair of \u) counts once here where a UTF-16 string counts twice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KLibRTFDocument {
 public:
  explicit KLibRTFDocument(const std::string& rtf);

  // True when the text is an RTF document: "{\rtf" after optional white space and a
  // UTF-8 byte order mark.
  bool IsRTF() const { return isRTF_; }

  // The plain text as UTF-8 ("\n" for \par, \line, \sect, \page and table cells, "\t" for
  // \tab); empty when the text is not RTF.
  std::string PlainText() const;
  // The number of plain characters.
  uint64_t PlainLength() const { return chars_.size(); }

  // The document with its plain characters position ... position + length - 1 replaced by
  // the replacement (UTF-8). The replacement is written where the first replaced character
  // stood, so it takes that character's attributes; a range running past the end stops at
  // the end. With a position not less than the plain length nothing is replaced and the
  // document comes back re-encoded. A text that is not RTF comes back unchanged.
  std::string Replace(uint64_t position, uint64_t length, const std::string& replacement) const;

  // The document written back: from its opening brace to the brace that closes it, with
  // the closing braces of groups left open added.
  std::string Reencoded() const;

  // One document holding the first followed by the second. The second's fonts and colours
  // join the first's tables (identical entries are shared) and its references are
  // renumbered; its text keeps its own attributes inside a group of its own, and bytes of
  // its code page are rewritten as \uN when the two code pages differ. The second's style
  // sheet, list tables and document settings are not carried over. When one of the two is
  // not RTF the other comes back re-encoded (the first unchanged when neither is).
  static std::string Append(const KLibRTFDocument& first, const KLibRTFDocument& second);

  // The RTF fragment that writes a UTF-8 text where \ucN is in force: \ \{ \} escaped,
  // "\n" (and "\r\n", "\r") as \par, "\t" as \tab, U+2028 as \line, other control
  // characters left out, characters beyond ASCII as \uN (signed 16-bit, surrogate pairs
  // beyond the BMP) each followed by N "?" (a delimiting space when N is 0). Invalid
  // UTF-8 bytes are written as U+FFFD.
  static std::string EscapeText(const std::string& text, int unicodeSkip);

 private:
  enum class TokenKind : uint8_t { GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text, Binary };
  struct Token {
    TokenKind kind;
    bool hasParam = false;
    bool delimited = false;  // a space ended the control word and belongs to it
    size_t begin = 0, end = 0;
    int32_t param = 0;       // control word parameter, or the byte of \'hh
    long match = -1;         // for a group opening: the token that closes it
    std::string word;        // control word name, or the character of a control symbol
  };
  struct Char {
    char32_t code = 0;
    size_t begin = 0, end = 0;  // bytes of the source that write the character
    uint8_t unicodeSkip = 1;    // \uc in force where the character stands
    bool afterBareWord = false; // a control word ends at begin without a delimiting space
    bool fromDocumentCodePage = false;  // a byte read in the document's code page
  };
  struct Font {
    int number = 0;
    int charset = 0;
    int codePage = 0;           // from \cpg, else from the charset (0: the document's)
    long numberToken = -1;      // the \fN token of the entry
    size_t begin = 0, end = 0;  // the entry's bytes (inside its braces when grouped)
  };
  struct Color {
    size_t begin = 0, end = 0;  // the entry's bytes, without its ";"
  };
  struct Edit {
    size_t begin, end;
    std::string text;
  };

  void Tokenize(size_t start);
  void MatchGroups();
  void Read();
  std::string FontKey(const Font& font) const;
  std::string ColorKey(const Color& color) const;
  std::string GroupDestination(long groupToken) const;
  const Font* FindFont(int number) const;
  size_t HeaderInsertionPoint() const;
  long InnerOpenGroups() const;
  std::string WriteWithEdits(std::vector<Edit> edits, size_t from, size_t to) const;
  std::string Closers() const;

  std::string source_;
  bool isRTF_ = false;
  size_t documentBegin_ = 0;   // the opening brace
  size_t bodyEnd_ = 0;         // the closing brace of the document, or the end of the source
  long closeToken_ = -1;       // the token closing the document; -1 when missing
  long openDepthAtEnd_ = 0;    // groups still open at the end of the source
  std::vector<Token> tokens_;
  std::vector<Char> chars_;
  int documentCodePage_ = 1252;
  int defaultFont_ = 0;
  std::vector<Font> fonts_;
  long fontTableOpen_ = -1;
  std::vector<Color> colors_;
  long colorTableOpen_ = -1;
};
