#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "KLibStatementLog.h"
#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibFileInformations.h"
#include "dates/KLibDate.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerVersionTest : public DatabaseFilerTestBase {
 protected:
  // A connection opened on a new family-like file of that version.
  std::unique_ptr<KLibDatabaseFiler> OpenFile(const std::string& name, int version,
                                              const std::string& extraSql = std::string()) {
    const std::string path = mDir.File(name);
    DatabaseFilerTestWriteFamilyFile(path, version, "GUID-VERSION-" + name, extraSql);
    auto connection = std::make_unique<KLibDatabaseFiler>(Session());
    EXPECT_TRUE(connection->OpenDatabase(path, path));
    return connection;
  }
  static void Close(std::unique_ptr<KLibDatabaseFiler>& connection) {
    connection->CloseDatabase();
    connection.reset();
  }
  static std::string Information(KLibDatabaseFiler& connection, const std::string& key) {
    SQLiteStatement statement(&connection);
    statement.Sql("SELECT Value FROM Informations WHERE Key = ?");
    statement.BindString(1, key);
    const std::string value = statement.FetchRow() ? statement.GetColumnString(0) : "<none>";
    statement.Finalize();
    return value;
  }
};

TEST_F(KLibDatabaseFilerVersionTest, ProgramVersionComesFromTheShippedScripts) {
  const int program = KLibDatabaseFiler::GetDatabaseVersion(Session(), nullptr);
  ASSERT_GT(program, 0);
  // Asked again, and from several threads at once, the answer is the same.
  std::vector<int> answers(4, -1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < answers.size(); ++i) {
    threads.emplace_back([this, &answers, i] { answers[i] = KLibDatabaseFiler::GetDatabaseVersion(Session(), nullptr); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(answers, std::vector<int>(4, program));
}

TEST_F(KLibDatabaseFilerVersionTest, CheckVersionComparesTheFileWithTheProgram) {
  const int program = KLibDatabaseFiler::GetDatabaseVersion(Session(), nullptr);
  ASSERT_GT(program, 1);
  const struct {
    const char* name;
    int version;
    KLibVersionCheck expected;
  } cases[] = {
      {"older.kelvora", program - 1, KLibVersionCheck::kOlderFile},
      {"same.kelvora", program, KLibVersionCheck::kSameVersion},
      {"newer.kelvora", program + 1, KLibVersionCheck::kNewerFile},
      {"none.kelvora", 0, KLibVersionCheck::kNoVersion},
  };
  for (const auto& c : cases) {
    // Opened as a plain database: OpenDatabase refuses a newer file.
    const std::string path = mDir.File(c.name);
    DatabaseFilerTestWriteFamilyFile(path, c.version, std::string("GUID-VERSION-") + c.name);
    KLibDatabaseFiler connection(Session());
    connection.Open(path);
    EXPECT_EQ(KLibDatabaseFiler::GetDatabaseVersion(Session(), &connection), c.version) << c.name;
    EXPECT_EQ(KLibDatabaseFiler::CheckVersion(Session(), &connection), c.expected) << c.name;
    connection.CloseDatabase();
  }
}

TEST_F(KLibDatabaseFilerVersionTest, TheConnectionKeepsTheVersionItReadOrWrote) {
  auto connection = OpenFile("kept.kelvora", 2605);
  {
    // Read when the file was opened: asked again, it is not read again.
    KLibStatementLog log(connection->GetDatabaseHandle());
    EXPECT_EQ(connection->GetFileDatabaseVersion(), 2605);
    EXPECT_EQ(connection->GetFileDatabaseVersion(), 2605);
    EXPECT_EQ(log.Count(), 0);
  }
  // A version written through the program is the one kept, as an integer or as a text.
  KLibFileInformations(connection.get()).Write("DatabaseVersion", 2608);
  EXPECT_EQ(connection->GetFileDatabaseVersion(), 2608);
  EXPECT_EQ(connection->GetRecordedDatabaseVersion(), 2608);
  KLibFileInformations(connection.get()).Write("DatabaseVersion", std::string("2609"));
  EXPECT_EQ(connection->GetFileDatabaseVersion(), 2609);
  // Another key leaves it alone.
  KLibFileInformations(connection.get()).Write("Num1Sosa", 7);
  EXPECT_EQ(connection->GetFileDatabaseVersion(), 2609);
  // A file opened again on the connection is read anew.
  const std::string path = mDir.File("other.kelvora");
  DatabaseFilerTestWriteFamilyFile(path, 2601, "GUID-VERSION-other");
  connection->CloseDatabase();
  ASSERT_TRUE(connection->OpenDatabase(path, path));
  EXPECT_EQ(connection->GetFileDatabaseVersion(), 2601);
  Close(connection);
}

TEST_F(KLibDatabaseFilerVersionTest, FileWithoutPreferencesHasNoVersion) {
  const std::string path = mDir.File("bare.sqlite");
  {
    SQLiteDatabase database(path);
    SQLiteStatement(&database).SqlStatement("CREATE TABLE t(x)");
  }
  KLibDatabaseFiler connection(Session());
  connection.Open(path);
  EXPECT_EQ(KLibDatabaseFiler::GetDatabaseVersion(Session(), &connection), 0);
  EXPECT_EQ(KLibDatabaseFiler::CheckVersion(Session(), &connection), KLibVersionCheck::kNoVersion);
  connection.Close();
}

TEST_F(KLibDatabaseFilerVersionTest, LastUpdateTimeFollowsRecordedChanges) {
  auto connection = OpenFile("dates.kelvora", 2610,
                             "INSERT INTO Informations VALUES ( 'DateModification', '2001-02-03 04:05:06' );"
                             "INSERT INTO Informations VALUES ( 'LastModifier', 'KELVORA_OSX 25.0' )");
  const int64_t stored = KLibDate::ParseTimeUtc("2001-02-03 04:05:06");
  ASSERT_GT(stored, 0);
  // No change recorded yet: the stored date stands for the last update; nothing to write.
  EXPECT_EQ(connection->GetDateModification(), stored);
  connection->UpdateDateModification();
  EXPECT_EQ(Information(*connection, "LastModifier"), "KELVORA_OSX 25.0");
  EXPECT_EQ(Information(*connection, "DateModification"), "2001-02-03 04:05:06");

  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  connection->SetLastUpdateTimeToNow();
  const int64_t after = static_cast<int64_t>(std::time(nullptr));
  const int64_t recorded = connection->GetDateModification();
  EXPECT_GE(recorded, before - 1);
  EXPECT_LE(recorded, after + 1);
  EXPECT_EQ(connection->CountCachedStatements("sqlDatetime"), 1u);

  connection->UpdateDateModification();
  EXPECT_EQ(Information(*connection, "LastModifier"), "KELVORA_OSX 26.2");
  EXPECT_EQ(Information(*connection, "DateModification"), KLibDate::FormatTimeUtc(static_cast<time_t>(recorded)));
  Close(connection);
}

TEST_F(KLibDatabaseFilerVersionTest, MissingOrZeroStoredDateCountsAsZero) {
  auto connection = OpenFile("zero.kelvora", 2610, "INSERT INTO Informations VALUES ( 'DateModification', '0' )");
  EXPECT_EQ(connection->GetDateModification(), 0);
  Close(connection);
  connection = OpenFile("nodate.kelvora", 2610);
  EXPECT_EQ(connection->GetDateModification(), 0);
  EXPECT_EQ(KLibDatabaseFiler::GetLastModifier(Session(), connection.get()), "");
  Close(connection);
}

TEST_F(KLibDatabaseFilerVersionTest, LastUpdateTimeFallsBackToTheSystemClock) {
  KLibDatabaseFiler connection(Session());  // never opened: SQLite cannot answer
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  connection.SetLastUpdateTimeToNow();
  EXPECT_GE(connection.GetDateModification(), before);
  EXPECT_LE(connection.GetDateModification(), static_cast<int64_t>(std::time(nullptr)));
}
