#pragma once
// Counts the statements a connection starts while the counter lives (SQLite's statement trace;
// those that triggers run come as comments "-- ..." and are left out), by their SQL text.

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

class KLibTestStatementCounter {
 public:
  explicit KLibTestStatementCounter(sqlite3* handle) : mHandle(handle) {
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &KLibTestStatementCounter::Callback, this);
  }
  ~KLibTestStatementCounter() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }
  KLibTestStatementCounter(const KLibTestStatementCounter&) = delete;
  KLibTestStatementCounter& operator=(const KLibTestStatementCounter&) = delete;

  // The statements run whose text begins with prefix.
  int StartingWith(const std::string& prefix) const {
    int count = 0;
    for (const std::string& text : mTexts)
      if (text.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
  }

 private:
  static int Callback(unsigned, void* context, void* statement, void* text) {
    if (text == nullptr || std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
    // The statement's own text, parameters unexpanded.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    static_cast<KLibTestStatementCounter*>(context)->mTexts.emplace_back(sql != nullptr ? sql : "");
    return 0;
  }

  sqlite3* mHandle;
  std::vector<std::string> mTexts;
};
