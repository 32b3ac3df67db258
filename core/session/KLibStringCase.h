#pragma once
// Upper-case forms without diacritics (the "UCD" forms stored in the family files and used
// by every search), case conversion of UTF-8 text that keeps the accents, capitalisation,
// and a few byte-level helpers. All functions are stateless and safe on any thread.
//
// The UCD form never depends on the process locale: the ASCII transliteration behind it
// uses the core's own table (see KLibStringEncoding.h), and upper-casing touches a-z only.

#include <string>

// Upper-case form without diacritics: ASCII only, upper-case letters, digits, punctuation,
// "?" for what has no transliteration, and the text's own apostrophes, double quotes and
// tildes. Empty for an empty text.
std::string StrUCD(const std::string& text);
// Lower-case twin of StrUCD.
std::string StrLCD(const std::string& text);

// True when the UCD form begins with A, E, I, O, U, Y or H (choice of the elided French
// forms); false for an empty text.
bool StartsWithVowelOrH(const std::string& text);

// Case conversion keeping the accents, by the core's own mapping tables (Latin, Greek,
// Cyrillic, Armenian). Unmapped characters are copied; bytes that cannot begin a character
// are dropped; a character cut off by the end of the text is copied as it is.
std::string StrToUpperUTF8(const std::string& text);
std::string StrToLowerUTF8(const std::string& text);

// The first character put in upper (lower) case, in place. A text holding an invalid lead
// byte anywhere is left as it was.
void CapitalizeFirstLetterUTF8(std::string& text);
void LowercaseFirstLetterUTF8(std::string& text);

// Capitalised words, the words being separated by space, apostrophe, hyphen and closing
// parenthesis. With keepLaterInitials, the words after the first keep their initial as typed
// and only the rest is put in lower case.
std::string StrCapitalizeWords(const std::string& text, bool keepLaterInitials);

// mode 0: the text; 1: StrToUpperUTF8; 2: StrCapitalizeWords(text, false); other: empty.
std::string StrConvertCase(const std::string& text, int mode);

// Replaces every byte `searched` of the text by `replacement`, in place.
void ReplaceAllOccurences(std::string& text, char searched, char replacement);

namespace KLib {

// True when the path ends with "." followed by the extension, case ignored (both sides
// upper-cased with StrToUpperUTF8).
bool HasExtension(const std::string& path, const std::string& extension);

}  // namespace KLib
