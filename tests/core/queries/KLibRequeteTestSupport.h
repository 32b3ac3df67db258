#pragma once
// Helpers of the query and record tests: a fixture holding a session and a new family
// database in memory (the shipped schema), and a pinned local time zone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "KLibTestSession.h"
#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

// Sets the TZ of the process for the object's life (tzset applied), then restores it.
class KLibRequeteTestTimeZone {
 public:
  explicit KLibRequeteTestTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    mHadPrevious = previous != nullptr;
    if (mHadPrevious) mPrevious = previous;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~KLibRequeteTestTimeZone() {
    if (mHadPrevious)
      setenv("TZ", mPrevious.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  KLibRequeteTestTimeZone(const KLibRequeteTestTimeZone&) = delete;
  KLibRequeteTestTimeZone& operator=(const KLibRequeteTestTimeZone&) = delete;

 private:
  bool mHadPrevious = false;
  std::string mPrevious;
};

// A session and a new family database in memory, closed after each test.
class KLibRequeteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mConnection = KLibDatabaseFiler::CreateMemoryDB(mTestSession.GetSession());
    ASSERT_NE(mConnection, nullptr);
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
  }

  KLibDatabaseFiler* Db() { return mConnection.get(); }
  void Exec(const std::string& sql) { SQLiteStatement(mConnection.get()).SqlStatement(sql); }
  int Int(const std::string& sql, int fallback = -1) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueInt(sql, fallback);
  }
  std::string Text(const std::string& sql) {
    SQLiteStatement statement(mConnection.get());
    return statement.FirstValueString(sql, "<none>");
  }
  bool TableHere(const std::string& name) {
    return Int("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'") == 1;
  }

  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};
