#pragma once
// Small text functions of the database layer: putting a text into an SQL literal and back,
// prefix and suffix tests, space and punctuation clean-up, and the table-existence test.
// None of them throws, except TableExists, which raises the wrapper's exceptions.

#include <string>

class SQLiteDatabase;

// Every apostrophe doubled: «l'eau» gives «l''eau».
std::string EscapeSQL(const std::string& text);
// Every pair of apostrophes, scanned left to right without overlap, becomes one.
std::string UnEscapeSQL(const std::string& text);
// EscapeSQL of the text between two apostrophes: «l'eau» gives «'l''eau'».
std::string EscapeSQLWithBornes(const std::string& text);

// Whether text begins / ends with the affix. An empty affix always matches; an affix longer
// than the text never does. With ignoreCase both are upper-cased (UTF-8 letters included)
// and the part of the text as long as the affix was is compared.
bool HasPrefix(const std::string& text, const std::string& prefix, bool ignoreCase);
bool HasSuffix(const std::string& text, const std::string& suffix, bool ignoreCase);

// Each byte A-Z or 0-9 is kept; every other byte (lower case and multi-byte characters
// included) becomes one space.
std::string ReplaceNonAlphanumericBySpaces(const std::string& text);
// In place: runs of spaces become one space (tabs and line breaks stay).
void RemoveDoubleSpaces(std::string& text);

// Whether the connection holds a table of exactly that name. False on a null connection.
bool TableExists(SQLiteDatabase* connection, const std::string& tableName);
