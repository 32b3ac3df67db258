#pragma once
// Rich text (RTF) services of the platform layer: the plain text of an RTF text, the
// replacement of a range of that plain text, the appending of one RTF text to another and
// the RTF text of a plain text. They read RTF as common word processors and TextEdit write
// it: groups, ignorable and skipped destinations (font, colour and style tables, document
// information, pictures, field instructions, headers and footers), \uN with its \ucN
// fallback, \'hh in the document's or the font's code page (\ansicpg, \mac, \fcharset;
// Windows-1252 and Mac Roman built in), \par \line \tab, escaped \\ \{ \}, \~ and the
// named punctuation (\emdash, \endash, \bullet, quotes ...).
//
// Texts are UTF-8. Positions and lengths count Unicode characters (code points) of the
// plain text, as the core's UTF-8 text functions do. A platform string counts UTF-16 units
// instead; the two agree for text within the Basic Multilingual Plane, while a character
// beyond it (an emoji) counts one here and two there.
//
// A text that does not begin with "{\rtf" is not RTF: it has no plain text and is never
// changed. Every function may be called from any thread.

#include <cstdint>
#include <string>

class KLibRTF {
 public:
  // The plain text of an RTF text: "\n" for \par, \line, \sect, \page and table cells, "\t"
  // for \tab. Empty when the text is not RTF.
  static std::string GetPlainTextFromRTF(const std::string& rtf);

  // An RTF text holding the first RTF text followed by the second; its plain text is the
  // first's followed by the second's. When one of them is not RTF the other comes back.
  static std::string ConcatRTF(const std::string& first, const std::string& second);

  // The RTF text in which the plain characters position ... position + length - 1 are
  // replaced by the replacement, which takes the character attributes found at the
  // position; groups and formatting around the range stay as they were. When the position
  // is not less than the plain text's length nothing is replaced and the RTF text comes
  // back re-encoded (groups left open are closed, bytes after the document are dropped).
  static std::string ReplaceInRTF(const std::string& rtf, const std::string& replacement,
                                  uint64_t position, uint64_t length);

  // An RTF text (Windows-1252 header, Helvetica 12 points) holding the plain text: line
  // breaks ("\n", "\r\n", "\r") become \par, tabs \tab, characters beyond ASCII \uN
  // followed by "?". Other control characters are left out.
  static std::string GetRTFFromPlainText(const std::string& text);
};
