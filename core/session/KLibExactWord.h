#pragma once
// Whole-word search and replacement in plain UTF-8 text and in RTF text, and the lifting of
// parenthesised groups out of a text.
//
// A word counts where it stands between separator characters chosen by the caller (the
// start and the end of the text count as separators; an apostrophe always counts before
// the word). Positions and lengths are UTF-8 characters (code points), as LengthUTF8
// counts them; a range is (start, length) and only its start matters to the search, which
// always runs to the end of the text. RTF text is never parsed here: its plain text and the
// replacement of a plain-text range come from the application callback.
// None of these functions throws or takes a lock.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// (position, length) of the first whole-word occurrence of word at or after range.first;
// (kUTF8NotFound, 0) when there is none. The comparison is byte for byte (case and accents
// count). Before the word: the start of the text, an apostrophe or a separator character.
// After it: the end of the text or a separator character, except that nothing is required
// after a word ending with an apostrophe (an elided form such as "d'"). The search gives up
// after 1000 rejected occurrences.
std::pair<uint64_t, uint64_t> FindExactWordUTF8(const std::string& text, const std::string& word,
                                                std::pair<uint64_t, uint64_t> range,
                                                const std::string& separators);

// Replaces in text every whole-word occurrence of word from range.first on; the search
// resumes after each inserted replacement. Answers the number of replacements.
int32_t ReplaceOccurencesOfExactWord(std::string& text, const std::string& word, const std::string& replacement,
                                     std::pair<uint64_t, uint64_t> range, const std::string& separators);

// The same in the plain text of an RTF text: each occurrence is replaced through the
// application callback, the replacement taking the attributes found where the word stood.
int32_t ReplaceOccurencesOfExactWordRTF(std::string& rtf, const std::string& word, const std::string& replacement,
                                        std::pair<uint64_t, uint64_t> range, const std::string& separators);

// Appends to list the groups of text between "(" and ")" (groups do not nest), with their
// parentheses when withParentheses is set; at the end of the text a group left open and not
// empty is appended too when withUnclosedGroup is set. The list is not emptied first.
void StrListeFromStrings(std::vector<std::string>& list, const std::string& text, bool withParentheses,
                         bool withUnclosedGroup);

// The RTF text with every occurrence of searched in its plain text (not only whole words,
// without overlap) replaced by replacement; unchanged when there is none.
std::string ReplaceAllInRTF(const std::string& rtf, const std::string& searched, const std::string& replacement);
