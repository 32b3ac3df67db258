#pragma once
// Conversion of GEDCOM text declared as "ANSEL" (ANSI/NISO Z39.47) to UTF-8.
//
// Covered: the grave, acute, circumflex, tilde and diaeresis on the vowels of both cases,
// the cedilla on C and c, and eleven single-byte characters (thorn, ae, oe, alif, ayn, the
// copyright sign for C2, "#" for C4, the euro sign). In ANSEL a diacritic byte comes before
// its letter.

#include <string>

// The line, read up to its first zero byte, converted to UTF-8. The result is always valid
// UTF-8 and at most three times as long as the line:
// - a covered diacritic and the byte after it are read together: a covered letter gives
//   the precomposed letter; another printable ASCII character gives that character followed
//   by the combining diacritic (U+0300, U+0301, U+0302, U+0303, U+0308 or U+0327); a control
//   byte or a byte above 127 gives what that byte gives alone, without the diacritic; a
//   diacritic that ends the line gives nothing;
// - a covered single-byte character gives its UTF-8 text;
// - ASCII is copied; any other byte above 127 gives U+FFFD, the replacement character.
// A null line gives an empty text.
std::string ConvertAnselToUTF8(const char* line);
