#pragma once
// Texts built from printf formats, split into pieces and lines, and joined.
// Positions inside texts are counted in UTF-8 characters (session/KLibStringUTF8.h).

#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

std::string StringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StringWithFormat(std::string format, ...);
std::string StringWithFormatV(const char* format, va_list args);

// Empties pieces, then appends the maximal runs of characters that are none of the
// delimiter characters (never an empty piece).
void SplitStringToVectorUTF8(std::vector<std::string>& pieces, const std::string& text,
                             const std::string& delimiters);
// As SplitStringToVectorUTF8, but every delimiter character is also a piece of its own, so
// that the pieces joined again give the text back.
void SplitStringToVectorWithDelimiters(std::vector<std::string>& pieces, const std::string& text,
                                       const std::string& delimiters);
// The text up to and including its first apostrophe, and the rest ((text, "") without one).
std::pair<std::string, std::string> SplitAfterFirstApostrophe(const std::string& text);
// As SplitStringToVectorUTF8, each piece then cut after every apostrophe ("l'", "abbé").
void SplitWordsAtApostrophes(std::vector<std::string>& pieces, const std::string& text,
                             const std::string& delimiters);

// Empties lines, then appends the lines of the text (CR LF, CR, LF and U+2028 end a line).
void SplitLines(std::vector<std::string>& lines, const std::string& text);
// Removes the first line, with its line break, from the text and returns it.
std::string TakeFirstLine(std::string& text);
// The text without its trailing CR and LF characters.
std::string TrimTrailingLineBreaks(const std::string& text);
// The non-empty lines of the text joined with single spaces.
std::string JoinLinesWithSpaces(const std::string& text);
// The first line of the text once white space is removed at both ends.
std::string FirstLineOfText(const std::string& text);

// The texts with the separator between them.
std::string JoinStrings(const std::vector<std::string>& texts, const std::string& separator);

// output = the text without spaces and with commas as points; true when it then holds only
// digits and points, otherwise output is emptied and the answer is false.
[[nodiscard]] bool NormalizeDecimalText(const std::string& text, std::string& output);

// The text without its double quotes, backslashes, apostrophes, circumflexes, grave
// accents, tildes and DEL bytes.
std::string RemoveQuoteCharacters(const std::string& text);

// Replaces in place every occurrence of searched by replacement, from left to right; the
// search resumes after each inserted replacement. An empty searched text changes nothing.
void ReplaceAllOccurences(std::string& text, const std::string& searched, const std::string& replacement);

// Removes in place the white space at both ends of the text.
void Trim(std::string& text);
