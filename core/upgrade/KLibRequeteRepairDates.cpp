// Repairs and checks of the GEDCOM date texts of events, media and sources.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dates/KLibDate.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibRequeteRepair.h"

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

}  // namespace

bool KLibRequeteRepair::RepairDatesWithPoint(const std::string& table, const std::string& column) {
  // Failures are shown whatever the rethrow flag.
  return GuardLogOnly([&] {
    const std::string t = QuoteSQLIdentifier(table);
    const std::string c = QuoteSQLIdentifier(column);
    std::vector<std::pair<int, std::string>> changes;
    {
      KLibDate date(GetSession());
      KLibRequeteRows rows = Select("SELECT CodeID, " + c + " FROM " + t + " WHERE " + c + " LIKE '%.%'");
      while (rows.Next()) {
        const std::string stored = rows->GetColumnString(1);
        date.Clear();
        date.SetDateGed(stored);
        if (!date.IsValid()) continue;
        const std::string formatted = date.GetDateGed();
        // A date the formatter cannot write keeps its text.
        if (formatted.empty() || formatted == stored) continue;
        changes.push_back({rows->GetColumnInt(0), formatted});
      }
    }
    for (const auto& [codeId, text] : changes) Execute("UPDATE " + t + " SET " + c + " = ?1 WHERE CodeID = ?2", text, codeId);
  });
}

bool KLibRequeteRepair::RepairDatesGed(KLibProgressCallback* progress) {
  static const char* const kTables[][2] = {
      {"SELECT CodeID, DateGed FROM Evenements WHERE DateGed IS NOT NULL",
       "UPDATE Evenements SET DateGed = @dateGed WHERE CodeID = @codeId"},
      {"SELECT CodeID, DateGed FROM Medias WHERE DateGed IS NOT NULL",
       "UPDATE Medias SET DateGed = @dateGed WHERE CodeID = @codeId"},
      {"SELECT CodeID, DateGED FROM Sources WHERE DateGED IS NOT NULL",
       "UPDATE Sources SET DateGED = @dateGed WHERE CodeID = @codeId"}};
  // Failures are shown whatever the rethrow flag.
  return GuardLogOnly([&] {
    KLibDate date(GetSession());
    int counter = 0;
    for (const auto& entry : kTables) {
      // The rows whose date text changes, each distinct text read once; written once the walk
      // is done.
      std::vector<std::pair<int, std::string>> changes;
      {
        std::unordered_map<std::string, std::string> normalised;
        KLibRequeteRows rows = Select(entry[0]);
        while (rows.Next()) {
          const std::string stored = rows->GetColumnString(1);
          auto found = normalised.find(stored);
          if (found == normalised.end()) found = normalised.emplace(stored, RepairDatesNormalised(date, stored)).first;
          if (found->second != stored) changes.push_back({rows->GetColumnInt(0), found->second});
          if (++counter % 100 == 0)
            NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_DATE_EVENT", counter, -1, 0, 0);
        }
      }
      for (const auto& [codeId, text] : changes) Execute(entry[1], text, codeId);
    }
  });
}

bool KLibRequeteRepair::CheckDatesGed() {
  // A failed query answers false, after the error policy.
  return Guard(false, [&] {
    KLibRequeteRows rows = Select(
        "SELECT DateGed FROM Evenements WHERE DateGed IS NOT NULL UNION  SELECT DateGed FROM Medias WHERE DateGed IS "
        "NOT NULL UNION  SELECT DateGed FROM Sources WHERE DateGed IS NOT NULL");
    while (rows.Next()) {
      const std::string text = rows->GetColumnString(0);
      KLibDate date(GetSession());
      date.SetDateGed(text);
      const std::string formatted = date.GetDateGed();
      // A phrase is what the repair keeps of a text that is no date.
      if (formatted != text && !(formatted.empty() && RepairDatesIsPhrase(text))) return false;
    }
    return true;
  });
}
