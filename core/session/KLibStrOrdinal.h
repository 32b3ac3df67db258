#pragma once
// Ordinal numbers written in the application language, for list columns and wordings.

#include <string>

class KLibSession;

// The decimal number followed by its ordinal ending in the application language
// (KLibPrefsApp::CurrentAppLanguage): "fr": "er" for 1, "ème" otherwise; "de": "."; any other
// language: "th" for 10 to 19, else by the last digit "st" (1), "nd" (2), "rd" (3), "th"
// (others; so 111 takes "st"; a negative number takes "th").
std::string StrOrdinal(KLibSession* session, int n);
