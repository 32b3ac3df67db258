// The file information table as the connection reads and writes it: absent keys, values
// written once per key, texts byte for byte, and failures that raise in the raw forms and are
// shown with the default (or false) in the connection's forms.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "DatabaseFilerTestSupport.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibFileInformations.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

class KLibFileInformationsTest : public DatabaseFilerTestBase {
 protected:
  void SetUp() override {
    const std::string path = mDir.File("informations.kelvora");
    DatabaseFilerTestWriteFamilyFile(path, 2605, "GUID-INFORMATIONS");
    mConnection = std::make_unique<KLibDatabaseFiler>(Session());
    ASSERT_TRUE(mConnection->OpenDatabase(path, path));
  }
  void TearDown() override { mConnection->CloseDatabase(); }

  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibFileInformationsTest, ValuesAreReadAndWrittenOncePerKey) {
  const KLibFileInformations informations(mConnection.get());
  EXPECT_EQ(informations.ReadText("Absent"), std::nullopt);
  EXPECT_EQ(informations.ReadInt("Absent"), std::nullopt);
  EXPECT_EQ(informations.GetText("Absent", "default"), "default");
  EXPECT_EQ(informations.ReadInt("DatabaseVersion"), 2605);

  const std::string text = "l'été \"; DROP TABLE Informations; --";
  EXPECT_TRUE(informations.SetValue("Texte", text));
  EXPECT_EQ(informations.ReadText("Texte"), text);
  EXPECT_TRUE(informations.SetValue("Texte", 7));
  EXPECT_EQ(informations.GetText("Texte", "default"), "7");
  informations.Write("DatabaseVersion", 2610);
  EXPECT_EQ(KLibDatabaseFiler::GetDatabaseVersion(Session(), mConnection.get()), 2610);
  EXPECT_EQ(QueryInt(*mConnection, "SELECT count(*) FROM Informations WHERE Key IN ( 'Texte', 'DatabaseVersion' )"),
            2);
  // A fact of the file is no change of its content.
  EXPECT_EQ(mConnection->GetLastUpdateTime(), 0);
}

TEST_F(KLibFileInformationsTest, FailuresRaiseOrAreShownWithTheDefault) {
  SQLiteStatement(mConnection.get()).SqlStatement("DROP VIEW Preferences; DROP TABLE Informations;");
  const KLibFileInformations informations(mConnection.get());
  EXPECT_THROW(static_cast<void>(informations.ReadText("GUID")), SQLiteException);
  EXPECT_THROW(static_cast<void>(informations.ReadInt("GUID")), SQLiteException);
  EXPECT_THROW(informations.Write("GUID", "x"), SQLiteException);
  EXPECT_EQ(informations.GetText("GUID", "default"), "default");
  EXPECT_FALSE(informations.SetValue("GUID", std::string("x")));
  EXPECT_FALSE(informations.SetValue("Num1Sosa", 1));
}
