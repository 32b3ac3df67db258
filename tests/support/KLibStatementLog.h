#pragma once
// The statements a connection runs while the log lives (sqlite3_trace_v2, each statement once
// per run, by its SQL text as prepared), for tests that pin how many statements a piece of
// work takes, or that a kind of statement is not run at all.

#include <sqlite3.h>

#include <string>
#include <vector>

class KLibStatementLog {
 public:
  explicit KLibStatementLog(sqlite3* handle) : mHandle(handle) {
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &KLibStatementLog::OnStatement, this);
  }
  ~KLibStatementLog() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }
  KLibStatementLog(const KLibStatementLog&) = delete;
  KLibStatementLog& operator=(const KLibStatementLog&) = delete;

  const std::vector<std::string>& Statements() const { return mStatements; }
  int Count() const { return static_cast<int>(mStatements.size()); }
  // Count without the connection's clock reads ("SELECT datetime('now')", run when a write
  // falls in a new second): what a piece of work runs whatever the time.
  int CountOfWork() const { return Count() - CountContaining("SELECT datetime('now')"); }
  // How many of the statements run begin with prefix.
  int CountStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const std::string& sql : mStatements)
      if (sql.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
  }
  // How many of the statements run contain text.
  int CountContaining(const std::string& text) const {
    int count = 0;
    for (const std::string& sql : mStatements)
      if (sql.find(text) != std::string::npos) ++count;
    return count;
  }
  void Clear() { mStatements.clear(); }

 private:
  static int OnStatement(unsigned, void* context, void* statement, void* expanded) {
    // A statement of a trigger is reported with its text as a comment ("-- ..."): only the
    // statements the program runs are kept.
    const char* text = static_cast<const char*>(expanded);
    if (text != nullptr && text[0] == '-' && text[1] == '-') return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql != nullptr) static_cast<KLibStatementLog*>(context)->mStatements.emplace_back(sql);
    return 0;
  }

  sqlite3* mHandle;
  std::vector<std::string> mStatements;
};
