#pragma once
// ASCII transliteration of UTF-8 text and conversions between character sets.
//
// The transliteration uses the core's own table (Latin-1 Supplement, Latin Extended-A and
// -B, Latin Extended Additional, the usual ligatures, punctuation, spaces and the euro
// sign), so its result never depends on the process locale. Character-set conversions go
// through iconv with the names it knows ("UTF-8", "CP1252", "windows-1252", ...).

#include <cstddef>
#include <string>

// ASCII transliteration: letters lose their diacritics, ligatures are spelt out, a few
// signs become ASCII sequences ("EUR", " 1/2 "); each byte of a character without
// transliteration, and each byte that is not valid UTF-8, becomes "?". Apostrophes, double
// quotes, grave accents, circumflexes and tildes produced by the transliteration are
// removed, and so are grave accents and circumflexes typed in the text; the text's own
// apostrophes, double quotes and tildes are kept (as are the control bytes 0x01, 0x02 and
// 0x03, which come out as an apostrophe, a double quote and a tilde). The text is read up
// to its first NUL byte and a character cut off by its end ends the result. The result
// holds at most twice as many bytes as the text: a spelling that no longer fits ends it.
std::string StrTransliterateASCII(const std::string& text);

// The text converted from sourceCharset to targetCharset, read up to its first NUL byte.
// An empty text or target, or equal character sets: the text unchanged. An unknown
// character set: an empty text. Bytes the converter rejects become "?"; a character cut off
// by the end of the text ends the result.
std::string StrConvertEncoding(const std::string& text, const std::string& targetCharset,
                               const std::string& sourceCharset);

// Converts inputLength bytes into output, writing at most outputCapacity bytes and no
// terminating byte (pass a zero-filled buffer larger than the capacity). Rejected bytes
// become "?"; the conversion ends when the output is full or the input ends inside a
// character. Returns output, or nullptr (output untouched) when the converter cannot be
// opened for these character sets.
char* ConvertBufferEncoding(const char* input, size_t inputLength, char* output, size_t outputCapacity,
                            const std::string& targetCharset, const std::string& sourceCharset);
