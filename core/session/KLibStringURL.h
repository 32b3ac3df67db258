#pragma once
// Percent-encoding of URL texts and file paths, texts made safe as file names, file-name
// keys, and whole-text file writing. Every conversion works on the bytes of UTF-8 text.

#include <string>

// Every byte but ASCII letters and digits as "%XX" (upper-case hexadecimal).
std::string UrlEncode(const std::string& text);
// Every "%" followed by two hexadecimal digits becomes that byte; the rest is copied
// ("+" stays "+", a lone "%" stays).
std::string UrlDecode(const std::string& text);
// The 16 bytes that cannot stand in a file URL path (space * < > # % " { } | \ ^ [ ] ` +)
// as "%xx" (lower-case hexadecimal); every other byte is copied.
std::string UrlEncodePath(const std::string& path);
// True for an ASCII letter, a digit, "-", "_", ".", "~" or "%".
bool IsUrlCharacter(char c);

// Every / \ : * ? " < > | replaced by "_".
std::string StrReplaceReservedFileNameChars(const std::string& text);
// StrReplaceReservedFileNameChars, then every ` ’ ' & replaced by "_", and every space too
// when replaceSpaces is true.
std::string StrSanitizeFileName(const std::string& text, bool replaceSpaces);
// The file name of the path without its extension; as a key: its upper-case form without
// diacritics with every byte other than an ASCII letter or digit as "_".
std::string StrFileNameKey(const std::string& path, bool makeKey);

// Writes the text to the file (created or emptied). False, writing nothing, when the file
// cannot be opened.
[[nodiscard]] bool WriteTextFile(const std::string& path, const std::string& text);
