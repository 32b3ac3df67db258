// Repairs and checks of the GEDCOM date texts of events, media and sources.

#include <sqlite3.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibProgressCallback.h"
#include "database/KLibRequeteRepair.h"
#include "dates/KLibDate.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Whether a text is, as a whole, a GEDCOM date phrase: free text between parentheses. The
// date reader does not read a phrase without a date, so such a text is taken as it stands.
bool RepairDatesIsPhrase(const std::string& text) {
  return text.size() >= 2 && text.front() == '(' && text.back() == ')';
}

// The text that the date formatter writes for a stored date text. A text that does not read
// as a date is kept whole as a GEDCOM date phrase, "(text)" (a phrase stays as it is): a
// stored text is never replaced by the empty text.
std::string RepairDatesNormalised(KLibDate& date, const std::string& stored) {
  date.Clear();
  date.SetDateGed(stored);
  const std::string formatted = date.GetDateGed();
  if (!formatted.empty() || stored.empty() || RepairDatesIsPhrase(stored)) return formatted.empty() ? stored : formatted;
  return "(" + stored + ")";
}

// Rows of a table whose date text changes: (CodeID, new text). Each distinct text is read once.
std::vector<std::pair<int, std::string>> RepairDatesCollect(KLibDatabaseFiler* connexion, const std::string& select,
                                                            KLibDate& date, int& counter,
                                                            const std::function<void(int)>& onRow) {
  std::vector<std::pair<int, std::string>> changes;
  std::unordered_map<std::string, std::string> normalised;
  SQLiteStatement statement(connexion);
  statement.Sql(select);
  while (statement.FetchRow()) {
    const std::string stored = statement.GetColumnString(1);
    auto found = normalised.find(stored);
    if (found == normalised.end()) found = normalised.emplace(stored, RepairDatesNormalised(date, stored)).first;
    if (found->second != stored) changes.push_back({statement.GetColumnInt(0), found->second});
    onRow(++counter);
  }
  statement.Finalize();
  return changes;
}

// Writes the new texts: the update takes the text as parameter 1 and the CodeID as 2.
void RepairDatesApply(KLibDatabaseFiler* connexion, const std::string& updateSql,
                      const std::vector<std::pair<int, std::string>>& changes) {
  if (changes.empty()) return;
  SQLiteStatement update(connexion);
  update.Sql(updateSql);
  for (const auto& [codeId, text] : changes) {
    update.BindString(1, text);
    update.BindInt(2, codeId);
    update.Execute();
    update.ClearBindings();
    update.Reset();
  }
  update.Finalize();
}

// State of the row callback of CheckDatesGed.
struct RepairDatesCheckState {
  KLibRequeteRepair* requete;
  bool valid;
};

int RepairDatesCheckRow(void* context, int columns, char** values, char** names) {
  (void)names;
  auto* state = static_cast<RepairDatesCheckState*>(context);
  if (columns < 1) return 0;
  const std::string text = values[0] != nullptr ? values[0] : "";
  KLibDate date(state->requete->GetSession());
  date.SetDateGed(text);
  const std::string formatted = date.GetDateGed();
  // A phrase is what the repair keeps of a text that is no date.
  if (formatted != text && !(formatted.empty() && RepairDatesIsPhrase(text))) {
    state->valid = false;
    return 1;
  }
  return 0;
}

}  // namespace

bool KLibRequeteRepair::RepairDatesWithPoint(const std::string& table, const std::string& column) {
  try {
    const std::string t = QuoteSQLIdentifier(table);
    const std::string c = QuoteSQLIdentifier(column);
    std::vector<std::pair<int, std::string>> changes;
    {
      KLibDate date(GetSession());
      SQLiteStatement statement(mConnexion);
      statement.Sql("SELECT CodeID, " + c + " FROM " + t + " WHERE " + c + " LIKE '%.%'");
      while (statement.FetchRow()) {
        date.Clear();
        date.SetDateGed(statement.GetColumnString(1));
        if (!date.IsValid()) continue;
        const std::string formatted = date.GetDateGed();
        // A date the formatter cannot write keeps its text.
        if (formatted.empty() || formatted == statement.GetColumnString(1)) continue;
        changes.push_back({statement.GetColumnInt(0), formatted});
      }
      statement.Finalize();
    }
    RepairDatesApply(mConnexion, "UPDATE " + t + " SET " + c + " = ?1 WHERE CodeID = ?2", changes);
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool KLibRequeteRepair::RepairDatesGed(KLibProgressCallback* progress) {
  static const char* const kTables[][2] = {
      {"SELECT CodeID, DateGed FROM Evenements WHERE DateGed IS NOT NULL",
       "UPDATE Evenements SET DateGed = @dateGed WHERE CodeID = @codeId"},
      {"SELECT CodeID, DateGed FROM Medias WHERE DateGed IS NOT NULL",
       "UPDATE Medias SET DateGed = @dateGed WHERE CodeID = @codeId"},
      {"SELECT CodeID, DateGED FROM Sources WHERE DateGED IS NOT NULL",
       "UPDATE Sources SET DateGED = @dateGed WHERE CodeID = @codeId"}};
  try {
    KLibDate date(GetSession());
    int counter = 0;
    auto onRow = [this, progress](int count) {
      if (count % 100 == 0) NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_DATE_EVENT", count, -1, 0, 0);
    };
    for (const auto& entry : kTables) {
      const std::vector<std::pair<int, std::string>> changes =
          RepairDatesCollect(mConnexion, entry[0], date, counter, onRow);
      RepairDatesApply(mConnexion, entry[1], changes);
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool KLibRequeteRepair::CheckDatesGed() {
  static const char kSql[] =
      "SELECT DateGed FROM Evenements WHERE DateGed IS NOT NULL UNION  SELECT DateGed FROM Medias WHERE DateGed IS NOT "
      "NULL UNION  SELECT DateGed FROM Sources WHERE DateGed IS NOT NULL";
  RepairDatesCheckState state{this, true};
  char* message = nullptr;
  const int result = sqlite3_exec(mConnexion != nullptr ? mConnexion->GetDatabaseHandle() : nullptr, kSql,
                                  RepairDatesCheckRow, &state, &message);
  if (result != SQLITE_OK && result != SQLITE_ABORT) {
    std::string error = "IsInvalidDateGed fail : ";
    if (message != nullptr) error += message;
    sqlite3_free(message);
    throw SQLiteException("source/database/requetes/KLibRequeteRepair", __LINE__, error, kSql);
  }
  sqlite3_free(message);
  return state.valid;
}
