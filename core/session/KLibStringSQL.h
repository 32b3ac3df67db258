#pragma once
// SQL text builders (prefix ranges, integer lists, LIKE patterns) and the splitting of SQL
// scripts into single commands.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// "(column >= 'text' AND column < 'successor')": the rows whose column begins with text.
// The text may come escaped or not; both bounds are escaped exactly once. "" for an empty
// text or one that is not UTF-8. column is an SQL expression of the caller, inserted as is.
std::string StrSqlPrefixRange(const std::string& text, const std::string& column);
// "(1,2,3)" for an "IN" clause; "()" when empty.
std::string StrSqlListFromVector(const std::vector<int32_t>& values);
std::string StrSqlListFromSet(const std::unordered_set<int32_t>& values);
// kind 0 "%text%" (contains), 1 "text%" (begins with), 3 "%text" (ends with), else text.
// Nothing is escaped: escape the pattern before putting it into a statement.
std::string StrLikePattern(const std::string& text, int kind);
// text with the LIKE wildcards "%" and "_", and the escape character itself, preceded by the
// escape character, for a statement that says ESCAPE '<escape>': a typed wildcard then stands
// for itself.
std::string StrLikeEscape(const std::string& text, char escape = '\\');
// The pattern that searches for a comparison key typed by the user, for a statement that says
// ESCAPE '\\': the key's wildcards escaped (a typed "%" or "_" stands for itself), then
// wrapped as StrLikePattern does for the kind. No pattern when the key holds nothing but
// blanks (a text of punctuation alone normalises to that): such a search matches nothing,
// where the bare wildcards would match every row.
std::optional<std::string> StrLikeKeyPattern(const std::string& key, int kind);

// Byte position of the ";" that ends the command beginning at start, outside quoted texts,
// comments and BEGIN ... END; blocks; UINT64_MAX (-1) when the command never ends.
uint64_t FindSqlCommandEnd(const std::string& script, uint64_t start);
// Empties commands, then appends each command of the script with its ";" and the white
// space and comments before it. Text after the last complete command is dropped.
void SplitCommandesSqlToVector(std::vector<std::string>& commands, const std::string& script);
// Empties commands, then appends the texts between the ";" that stand outside the blocks
// opened by openingMark and closed by closingMark (one character each), without the ";".
void SplitCommandesSqlToVectorSTD(std::vector<std::string>& commands, const std::string& script,
                                  const std::string& openingMark, const std::string& closingMark);

// Seconds between two processor-clock readings in microseconds.
double DiffTime(uint64_t start, uint64_t end);

// The name as a quoted SQL identifier: between double quotation marks, an inner double
// quotation mark doubled.
std::string QuoteSQLIdentifier(const std::string& name);
