// The connection's operations on a family file made from the shipped creation scripts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibComApplication.h"
#include "sqlite/SQLiteStatement.h"

class KLibDatabaseFilerFamilyFileTest : public DatabaseFilerTestBase {
 protected:
  KLibDatabaseFilerFamilyFileTest() : mConnection(Session()) {
    mPath = mDir.File("Family.kfm/Family.kelvora");
    std::filesystem::create_directories(mDir.File("Family.kfm"));
    {
      KLibDatabaseFiler creator(Session());
      EXPECT_TRUE(creator.CreateDBWithPath(mPath, mDir.File("Family.kfm")));
      creator.CloseDatabase();
    }
    EXPECT_TRUE(mConnection.OpenDatabase(mPath, mDir.File("Family.kfm")));
  }
  ~KLibDatabaseFilerFamilyFileTest() override { mConnection.CloseDatabase(); }

  // name -> CREATE text of the triggers whose name begins with the prefix.
  static std::map<std::string, std::string> TriggersWithPrefix(KLibDatabaseFiler& connection,
                                                                const std::string& prefix) {
    std::map<std::string, std::string> triggers;
    SQLiteStatement statement(&connection);
    statement.Sql("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, ?) = ?");
    statement.BindInt(1, static_cast<int>(prefix.size()));
    statement.BindString(2, prefix);
    while (statement.FetchRow()) triggers[statement.GetColumnString(0)] = statement.GetColumnString(1);
    statement.Finalize();
    return triggers;
  }
  void Exec(const std::string& sql) { SQLiteStatement(&mConnection).SqlStatement(sql); }

  std::string mPath;
  KLibDatabaseFiler mConnection;
};

TEST_F(KLibDatabaseFilerFamilyFileTest, NewFileHasTheProgramVersionAndIsRegistered) {
  EXPECT_EQ(KLibDatabaseFiler::CheckVersion(Session(), &mConnection), KLibVersionCheck::kSameVersion);
  const std::string uuid = mConnection.GetUUIDFile();
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_EQ(KLibComApplication::GetConnection(uuid), &mConnection);
  // A fresh file and the in-memory reference hold the same last modifier.
  EXPECT_EQ(KLibDatabaseFiler::GetLastModifier(Session(), nullptr),
            KLibDatabaseFiler::GetLastModifier(Session(), &mConnection));
}

TEST_F(KLibDatabaseFilerFamilyFileTest, ComputeXrefMainEventTriggersComeBackFromTheScripts) {
  const std::map<std::string, std::string> shipped = TriggersWithPrefix(mConnection, "ComputeXrefMainEvent");
  ASSERT_FALSE(shipped.empty());
  const std::string changed = shipped.begin()->first;
  Exec("DROP TRIGGER \"" + changed + "\";"
       "CREATE TRIGGER \"" + changed + "\" AFTER INSERT ON Notes BEGIN SELECT 1; END;"
       "CREATE TRIGGER ComputeXrefMainEventExtra AFTER INSERT ON Notes BEGIN SELECT 2; END;");

  mConnection.DropTriggersComputeXrefMainEvent();
  EXPECT_TRUE(TriggersWithPrefix(mConnection, "ComputeXrefMainEvent").empty());
  EXPECT_FALSE(TriggersWithPrefix(mConnection, "MajDate").empty());  // other triggers stay
  mConnection.CreateTriggersComputeXrefMainEvent();
  EXPECT_EQ(TriggersWithPrefix(mConnection, "ComputeXrefMainEvent"), shipped);
}

TEST_F(KLibDatabaseFilerFamilyFileTest, DateTriggersDropAndComeBack) {
  const std::map<std::string, std::string> shipped = TriggersWithPrefix(mConnection, "MajDate");
  ASSERT_FALSE(shipped.empty());
  mConnection.DisableDateMajTriggers();
  EXPECT_TRUE(TriggersWithPrefix(mConnection, "MajDate").empty());
  EXPECT_FALSE(mConnection.IsModificationDateUpdateEnabled());
  mConnection.CreateTriggersDateMaj("");
  EXPECT_EQ(TriggersWithPrefix(mConnection, "MajDate"), shipped);
  EXPECT_TRUE(mConnection.IsModificationDateUpdateEnabled());
}

TEST_F(KLibDatabaseFilerFamilyFileTest, FullTextIndexesRebuildOnTheShippedSchema) {
  Exec("INSERT INTO Notes ( CodeID, Note ) VALUES ( 4, 'Baptême à Évreux' )");
  mConnection.ClearNoteFulltext();
  mConnection.ClearIndividuFulltext();
  EXPECT_TRUE(mConnection.EnableNoteFulltext());
  EXPECT_TRUE(mConnection.EnableIndividuFulltext());
  EXPECT_EQ(QueryInt(mConnection, "SELECT XrefNote FROM NotesFullText WHERE NotesFullText MATCH 'EVREUX'"), 4);
}

TEST_F(KLibDatabaseFilerFamilyFileTest, LastUpdateIsStampedIntoTheFile) {
  Exec("UPDATE Informations SET Value = '2001-01-01 00:00:00' WHERE Key = 'DateModification'");
  mConnection.SetLastUpdateTimeToNow();
  const int64_t recorded = mConnection.GetDateModification();
  mConnection.UpdateDateModification();
  mConnection.CloseDatabase();

  KLibDatabaseFiler reopened(Session());
  ASSERT_TRUE(reopened.OpenDatabase(mPath, mPath));
  EXPECT_EQ(reopened.GetDateModification(), recorded);
  EXPECT_EQ(KLibDatabaseFiler::GetLastModifier(Session(), &reopened), "KELVORA_OSX 26.2");
  reopened.CloseDatabase();
}
