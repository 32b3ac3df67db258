#pragma once
// The 8-bit code pages of RTF text. A byte written as \'hh (or as a raw byte above 0x7F)
// stands for a character of the code page that the document declares (\ansicpg, \mac, \pc)
// or that the current font's character set implies (\fcharset, \cpg).

#include <cstdint>

class KLibRTFCodePage {
 public:
  // The code page a font character set (\fcharsetN) implies; 0 when the font follows the
  // document's own code page (ANSI, default and symbol character sets, unknown sets).
  static int CodePageOfCharset(int charset);

  // The character a byte stands for in a code page. Windows-1252 and Mac Roman (10000) are
  // built in; other single-byte code pages go through iconv, unknown ones read as 1252.
  // Bytes below 0x80 are ASCII. A byte without a character in its code page (a lead byte
  // of a multi-byte code page among them) gives U+FFFD.
  static char32_t Decode(int codePage, unsigned char byte);
};
