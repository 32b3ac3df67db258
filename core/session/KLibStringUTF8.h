#pragma once
// UTF-8 texts handled by character: counting, cutting, searching and splicing.
//
// A character is a lead byte followed by the continuation bytes it announces; the
// position functions trust the lead byte and jump over the announced length without
// looking at the continuation bytes. Positions and counts are character indexes from 0;
// a search that finds nothing answers kUTF8NotFound (all bits set). A text holding an
// invalid lead byte counts as 0 characters, so it yields empty pieces and no matches.
// No function reads past the end of its text, whatever bytes it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Answer of the searches when nothing is found (the same value as std::string::npos).
inline constexpr uint64_t kUTF8NotFound = static_cast<uint64_t>(-1);
// A count that means "every remaining character".
inline constexpr uint64_t kUTF8AllRemaining = 2147483647;

// Number of characters. byteCount 0: the whole text up to its first NUL byte; otherwise
// the characters that begin within the first byteCount bytes. 0 when a lead byte is invalid.
uint64_t LengthUTF8(const std::string& text, uint64_t byteCount = 0);

// The characters start .. start + count - 1 (shorter at the end of the text); empty when
// the text holds an invalid lead byte anywhere.
std::string SubstrUTF8(const std::string& text, uint64_t start, uint64_t count);

// True when every character is well-formed (overlong forms are accepted, surrogates are not).
bool IsValidUTF8(const std::string& text);

// Code point of the first character, or -1.
int32_t DecodeFirstCodePointUTF8(const std::string& text);

// The first character's code point in lower-case hexadecimal, "0x..." ("0" for 0).
std::string FirstCodePointToHex(const std::string& text);

// The UTF-8 bytes of a code point; empty for 0, surrogates and values beyond U+10FFFF.
std::string EncodeCodePointUTF8(int32_t codePoint);

// Index of the first character at or after start that is one of the characters of set.
uint64_t FindFirstOfUTF8(const std::string& text, const std::string& set, uint64_t start);
// Index of the last character that is one of the characters of set.
uint64_t FindLastOfUTF8(const std::string& text, const std::string& set);
// Index of the first character at or after start that is none of the characters of set.
uint64_t FindFirstNotOfUTF8(const std::string& text, const std::string& set, uint64_t start);

// Character index of the first occurrence of searched beginning at or after the character
// start. An empty searched text is never found.
uint64_t FindUTF8(const std::string& text, const std::string& searched, uint64_t start);

// The text with its characters start .. start + count - 1 replaced by replacement.
std::string ReplaceRangeUTF8(const std::string& text, const std::string& replacement, uint64_t start,
                             uint64_t count);
// The text without its characters start .. start + count - 1.
std::string EraseRangeUTF8(const std::string& text, uint64_t start, uint64_t count);
// The text with insertion placed before the character start.
std::string InsertAtUTF8(const std::string& text, uint64_t start, const std::string& insertion);

// The text repeated n times.
std::string RepeatString(const std::string& text, uint64_t n);

namespace KLibUTF8Detail {
// The characters 0 .. LengthUTF8(text) - 1 as views into text, each as SubstrUTF8(text, i, 1)
// gives it, found in one walk. For the other text utilities of the core.
std::vector<std::string_view> CharacterViews(const std::string& text);
}  // namespace KLibUTF8Detail
