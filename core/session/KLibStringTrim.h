#pragma once
// White-space trimming. White space is the six ASCII characters space, tab, line feed,
// vertical tab, form feed and carriage return; bytes above 127 never are (a no-break
// space stays in place).

#include <string>

// Removes the white space at the start of the text.
void TrimLeftSpaces(std::string& text);
// Removes the white space at the end of the text.
void TrimWhiteSpaces(std::string& text);
// Removes the white space at both ends, then turns every run of spaces into one space
// (tabs and line breaks inside the text stay).
void TrimAndCollapseSpaces(std::string& text);

// A copy of the text without its leading and trailing white space.
std::string StrTrim(const std::string& text);
