#pragma once
// Capitalisation exceptions: words of surnames, first names and place names that keep their
// typed form whatever display case the text was put into.
//
// A pattern is "~", the item in upper case (accents kept) and a closing "~", without the
// closing "~" when the item holds an apostrophe; "~" stands for a word boundary.

#include <string>
#include <utility>
#include <vector>

// The match pattern of an exception item.
std::string MakeCapitalisationExceptionPattern(const std::string& item);

// Writes back, in their typed form, the listed items found as whole words in a text already put
// into its display case. exceptions holds (item, pattern) pairs, tried in order; separators are
// the characters that end words (besides the end of the text, and the start of the text when
// boundaryAtStart). Matching ignores case but not accents. Answers (whether anything changed,
// the text); an empty text gives (false, "").
std::pair<bool, std::string> ApplyCapitalisationExceptions(const std::string& text,
                                                           const std::vector<std::pair<std::string, std::string>>& exceptions,
                                                           const std::string& separators, bool boundaryAtStart);
