#pragma once
// The SQL vocabulary that every family-database connection offers to the queries of the
// core, registered once when the connection is set up:
//   REGEXP                  X REGEXP Y: 1 when the whole text X matches the ECMAScript
//                           expression Y (case-sensitive), 0 otherwise; NULL when either is
//                           NULL or X is longer than 1024 bytes (the matcher's stack use
//                           grows with the text); an SQL error when Y is not a valid
//                           expression;
//   _MIN0(x)                aggregate: the smallest non-zero INTEGER or REAL value of the
//                           group as a REAL, 0.0 when there is none (NULL, TEXT and BLOB
//                           values are skipped, numeric texts are not converted);
//   testing collations      A = B COLLATE name holds exactly when the relation of the
//                           collation holds between A and B after both are put in its form:
//       comparison form (StrToUCD, ucdStandard):  _EGAL, _COMMENCE, _CONTIENT,
//                                                 _CONTIENT_PAS, _FINIT
//       upper-case form (StrToUpperUTF8):         _EGAL_NOCASE, _COMMENCE_NOCASE,
//                                                 _CONTIENT_NOCASE, _FINIT_NOCASE
//       raw bytes:                                _COMMENCE_WITHCASE, _CONTIENT_WITHCASE,
//                                                 _FINIT_WITHCASE
//                           (begins with, contains, does not contain, ends with: an empty B
//                           always begins, ends and is contained). Only = and <> are
//                           meaningful with them; the equality collations (_EGAL,
//                           _EGAL_NOCASE) also order their forms bytewise, the others define
//                           no order;
//   _TRI_UCD                orders texts by the bytes of their comparison forms;
//   _TRI_SOSA               orders decimal numbers written as text without leading zeros
//                           (shorter first, then bytewise), as the Sosa numbers of
//                           SosaNumStr.
// The names are the kSql... constants of session/KLibConstants.h.
//
// The connection calls RegisterSQLFunctions from its set-up, with its own match modes:
//   KLibSQLMatchModes mMatchModes = kSQLMatchModesDefault;   // field of the connection
//   RegisterSQLFunctions(GetDatabaseHandle(), mMatchModes);  // after the connection opens

#include <sqlite3.h>

#include <array>
#include <cstdint>

// Relation tested by a testing collation between its first text A and its second text B.
enum KLibSQLMatchMode : int32_t {
  kSQLMatchEqual = 0,        // A equals B
  kSQLMatchBeginsWith = 1,   // A begins with B
  kSQLMatchContains = 2,     // A contains B
  kSQLMatchNotContains = 3,  // A does not contain B
  kSQLMatchEndsWith = 4,     // A ends with B
};

// The match modes handed to the twelve testing collations as their user data, in this
// order: the first five are indexed by relation and serve the comparison-form collations
// (_EGAL 0, _COMMENCE 1, _CONTIENT 2, _CONTIENT_PAS 3, _FINIT 4), then _EGAL_NOCASE,
// _CONTIENT_NOCASE, _COMMENCE_NOCASE, _FINIT_NOCASE, _CONTIENT_WITHCASE, _COMMENCE_WITHCASE,
// _FINIT_WITHCASE. The collations read their mode through a pointer at each comparison.
using KLibSQLMatchModes = std::array<int32_t, 12>;
inline constexpr KLibSQLMatchModes kSQLMatchModesDefault = {
    kSQLMatchEqual,    kSQLMatchBeginsWith, kSQLMatchContains, kSQLMatchNotContains,
    kSQLMatchEndsWith, kSQLMatchEqual,      kSQLMatchContains, kSQLMatchBeginsWith,
    kSQLMatchEndsWith, kSQLMatchContains,   kSQLMatchBeginsWith, kSQLMatchEndsWith};

// Registers the functions and collations above on the SQLite connection, in the order REGEXP,
// _MIN0, _COMMENCE, _EGAL, _CONTIENT, _CONTIENT_PAS, _FINIT, _TRI_UCD, _EGAL_NOCASE,
// _CONTIENT_NOCASE, _COMMENCE_NOCASE, _FINIT_NOCASE, _CONTIENT_WITHCASE, _COMMENCE_WITHCASE,
// _FINIT_WITHCASE, _TRI_SOSA. matchModes must stay in place as long as the connection is
// open (the collations keep pointers into it). Registration results are not checked; a null
// handle registers nothing.
void RegisterSQLFunctions(sqlite3* handle, const KLibSQLMatchModes& matchModes);
