// Capitalisation exceptions: the word matching, and the lists kept by the preferences object
// as rows of the keys "kPrefsExceptionNom", "kPrefsExceptionPrenom" and "kPrefsExceptionLieu".

#include "session/KLibPrefsExceptions.h"

#include <algorithm>

#include "session/KLibLog.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibPrefsKeys.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

std::string MakeCapitalisationExceptionPattern(const std::string& item) {
  std::string pattern = "~" + StrToUpperUTF8(item);
  // An item with an apostrophe ("d'") needs no boundary after it.
  if (item.find('\'') == std::string::npos) pattern += "~";
  return pattern;
}

std::pair<bool, std::string> ApplyCapitalisationExceptions(const std::string& text,
                                                           const std::vector<std::pair<std::string, std::string>>& exceptions,
                                                           const std::string& separators, bool boundaryAtStart) {
  if (text.empty()) return {false, std::string()};

  // The result keeps the text; the mask is its upper-case form with every boundary as "~".
  std::string result = boundaryAtStart ? "~" + text : text;
  std::string mask = StrToUpperUTF8(result) + "~";
  if (!separators.empty()) {
    uint64_t position = FindFirstOfUTF8(mask, separators, 1);
    while (position != kUTF8NotFound) {
      mask = ReplaceRangeUTF8(mask, "~", position, 1);
      position = FindFirstOfUTF8(mask, separators, position + 1);
    }
  }

  bool changed = false;
  for (const auto& [item, pattern] : exceptions) {
    if (item.empty()) continue;
    // A pattern made only of boundaries would match its own replacement again and again.
    if (pattern.find_first_not_of('~') == std::string::npos) continue;
    // Most items never occur: a byte search rules them out before any character counting.
    if (mask.find(pattern) == std::string::npos) continue;
    const uint64_t patternLength = LengthUTF8(pattern);
    if (patternLength < 2) continue;
    const uint64_t itemLength = patternLength - 2 + (pattern.back() == '~' ? 0 : 1);
    const std::string covered = RepeatString("~", itemLength);
    for (uint64_t p = FindUTF8(mask, pattern, 0); p != kUTF8NotFound; p = FindUTF8(mask, pattern, 0)) {
      result = ReplaceRangeUTF8(result, item, p + 1, itemLength);
      mask = ReplaceRangeUTF8(mask, covered, p + 1, itemLength);
      changed = true;
    }
  }

  if (boundaryAtStart) result.erase(0, 1);
  return {changed, result};
}

// ---- The lists of the preferences object ----

std::string KLibPrefsApp::MakeExceptionPattern(const std::string& item) { return MakeCapitalisationExceptionPattern(item); }

const KLibPrefsApp::ExceptionList& KLibPrefsApp::ExceptionsForKey(const std::string& listKey) const {
  if (listKey == kPrefsExceptionLieu) return mExceptionsLieu;
  if (listKey == kPrefsExceptionPrenom) return mExceptionsPrenom;
  return mExceptionsNom;
}

std::pair<bool, std::string> KLibPrefsApp::ApplyExceptions(const std::string& text, const std::string& listKey) {
  if (text.empty()) return {false, std::string()};
  const char* activeKey = kPrefsExceptionNomActive;
  const char* separators = kSeparateursNom;
  bool boundaryAtStart = false;  // the first word of a surname is never matched
  if (listKey == kPrefsExceptionLieu) {
    activeKey = kPrefsExceptionLieuActive;
    separators = kSeparateursLieu;
    boundaryAtStart = true;
  } else if (listKey == kPrefsExceptionPrenom) {
    activeKey = kPrefsExceptionPrenomActive;
    separators = "";  // first names: the item must match the whole text
    boundaryAtStart = true;
  }
  if (!GetPreferenceBool(activeKey, false)) return {false, text};
  return ApplyCapitalisationExceptions(text, ExceptionsForKey(listKey), separators, boundaryAtStart);
}

std::pair<bool, std::string> KLibPrefsApp::ApplyExceptionsNom(const std::string& text) {
  return ApplyExceptions(text, kPrefsExceptionNom);
}

std::pair<bool, std::string> KLibPrefsApp::ApplyExceptionsPrenom(const std::string& text) {
  return ApplyExceptions(text, kPrefsExceptionPrenom);
}

std::pair<bool, std::string> KLibPrefsApp::ApplyExceptionsLieu(const std::string& text) {
  return ApplyExceptions(text, kPrefsExceptionLieu);
}

std::vector<std::string> KLibPrefsApp::GetExceptions(const std::string& listKey) const {
  std::vector<std::string> items;
  for (const auto& exception : ExceptionsForKey(listKey)) items.push_back(exception.first);
  return items;
}

std::vector<std::string> KLibPrefsApp::GetExceptionsNom() const { return GetExceptions(kPrefsExceptionNom); }
std::vector<std::string> KLibPrefsApp::GetExceptionsPrenom() const { return GetExceptions(kPrefsExceptionPrenom); }
std::vector<std::string> KLibPrefsApp::GetExceptionsLieu() const { return GetExceptions(kPrefsExceptionLieu); }

void KLibPrefsApp::ChangeExceptions(const std::vector<std::string>& items, const std::string& listKey) {
  KLIB_LOG(3, "KLibPrefsApp", "ChangeExceptions : adresse param : %p", static_cast<const void*>(&items));
  try {
    SQLiteStatement statement(&mDatabase);
    statement.Sql("DELETE FROM Preferences WHERE Cle = ?");
    statement.BindString(1, listKey);
    statement.ExecuteAndFinalize();

    // One multi-row insert, cut only when the items exceed SQLite's number of parameters.
    size_t rowsPerStatement = 1;
    if (sqlite3* handle = mDatabase.GetDatabaseHandle())
      rowsPerStatement = std::max(1, sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / 4);
    for (size_t first = 0; first < items.size(); first += rowsPerStatement) {
      const size_t last = std::min(items.size(), first + rowsPerStatement);
      std::string sql = "INSERT INTO Preferences (Categorie, Cle, Valeur, ValeurUCND) VALUES ";
      for (size_t i = first; i < last; ++i) sql += i == first ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
      statement.Sql(sql);
      int parameter = 1;
      for (size_t i = first; i < last; ++i) {
        statement.BindString(parameter++, kPrefsCategorieExceptions);
        statement.BindString(parameter++, listKey);
        statement.BindString(parameter++, items[i]);
        statement.BindString(parameter++, StrUCD(items[i]));
      }
      statement.ExecuteAndFinalize();
    }
    LoadCache();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibPrefsApp::ChangeExceptionsNom(const std::vector<std::string>& items) { ChangeExceptions(items, kPrefsExceptionNom); }
void KLibPrefsApp::ChangeExceptionsPrenom(const std::vector<std::string>& items) { ChangeExceptions(items, kPrefsExceptionPrenom); }
void KLibPrefsApp::ChangeExceptionsLieu(const std::vector<std::string>& items) { ChangeExceptions(items, kPrefsExceptionLieu); }
