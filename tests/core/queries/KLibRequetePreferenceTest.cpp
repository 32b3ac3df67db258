// The file information table: values per key with defaults, upserts, texts kept byte for byte,
// dates read in local time, the new file's facts written through it, and writes that are no
// change of the file.

#include <gtest/gtest.h>

#include <string>

#include "KLibRequeteTestSupport.h"
#include "dates/KLibDate.h"
#include "queries/KLibRequetePreference.h"

class KLibRequetePreferenceTest : public KLibRequeteFileTest {};

TEST_F(KLibRequetePreferenceTest, AbsentKeysGiveTheDefault) {
  KLibRequetePreference preference(Db(), false);
  EXPECT_EQ(preference.GetNum1Sosa(), 0);
  EXPECT_EQ(preference.GetValue("NoSuchKey", 17), 17);
  EXPECT_EQ(preference.GetValue("NoSuchKey", std::string("dflt")), "dflt");
  EXPECT_EQ(preference.GetDateValue("NoSuchKey", "dflt", true), "dflt");
}

TEST_F(KLibRequetePreferenceTest, SettingAKeyTwiceLeavesOneRowWithTheLastValue) {
  KLibRequetePreference preference(Db(), true);
  ASSERT_TRUE(preference.SetValue("Num1Sosa", 12));
  ASSERT_TRUE(preference.SetValue("Num1Sosa", 40));
  EXPECT_EQ(preference.GetNum1Sosa(), 40);
  EXPECT_EQ(Int("SELECT count(*) FROM Informations WHERE Key = 'Num1Sosa'"), 1);
  // A value stored as text reads as an integer too.
  ASSERT_TRUE(preference.SetValue("Num1Sosa", std::string("12")));
  EXPECT_EQ(preference.GetValue("Num1Sosa", 0), 12);
  EXPECT_EQ(preference.GetValue("Num1Sosa", std::string()), "12");
}

TEST_F(KLibRequetePreferenceTest, TextsAndKeysAreKeptByteForByte) {
  KLibRequetePreference preference(Db(), true);
  for (const std::string& text :
       {std::string("l'eau"), std::string("two '' apostrophes"), std::string("x'); DROP TABLE Informations; --"),
        std::string("datetime('now')"), std::string()}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(preference.SetValue("Particules", text));
    EXPECT_EQ(preference.GetValue("Particules", std::string("dflt")), text);
    ASSERT_TRUE(preference.SetValue(text + "-key", 5));
    EXPECT_EQ(preference.GetValue(text + "-key", 0), 5);
  }
  EXPECT_TRUE(TableHere("Informations"));
  Exec("INSERT INTO Informations ( Key, Value ) VALUES ( 'Nothing', NULL )");
  EXPECT_EQ(preference.GetValue("Nothing", std::string("dflt")), "");
}

TEST_F(KLibRequetePreferenceTest, DateValueCutToSecondsAndConvertedToLocalTime) {
  KLibRequeteTestTimeZone zone("KLT-5");
  KLibRequetePreference preference(Db(), true);
  ASSERT_TRUE(preference.SetValue("DateModification", std::string("2024-06-01 20:15:30.123")));
  EXPECT_EQ(preference.GetDateValue("DateModification", "", false), "2024-06-01 20:15:30");
  EXPECT_EQ(preference.GetDateValue("DateModification", "", true), "2024-06-02 01:15:30");
}

TEST_F(KLibRequetePreferenceTest, FailuresFollowTheErrorPolicy) {
  Exec("DROP VIEW Preferences");
  Exec("DROP TABLE Informations");
  KLibRequetePreference quiet(Db(), false);
  EXPECT_EQ(quiet.GetValue("Num1Sosa", 3), 3);
  EXPECT_EQ(quiet.GetValue("Particules", std::string("d")), "d");
  EXPECT_FALSE(quiet.SetValue("Num1Sosa", 1));
  KLibRequetePreference loud(Db(), true);
  EXPECT_THROW(loud.GetNum1Sosa(), SQLiteException);
  // Raises: no answer to read.
  EXPECT_THROW(static_cast<void>(loud.SetValue("Particules", std::string("x"))), SQLiteException);
}

TEST_F(KLibRequetePreferenceTest, NewFileFactsAreWrittenThroughTheTable) {
  KLibRequetePreference preference(Db(), true);
  EXPECT_EQ(preference.GetValue("VersionText", std::string()), "KELVORA_OSX 26.2");
  EXPECT_FALSE(preference.GetValue("GUID", std::string()).empty());
  const std::string created = preference.GetValue("DateCreation", std::string());
  EXPECT_EQ(created.size(), 19u);
  EXPECT_EQ(preference.GetValue("DateModification", std::string()), created);
  // The connection's version information reads the same table.
  EXPECT_EQ(KLibDatabaseFiler::GetLastModifier(mTestSession.GetSession(), Db()),
            preference.GetValue("LastModifier", std::string()));
}

TEST_F(KLibRequetePreferenceTest, WritesRecordNoChangeOfTheFile) {
  // Until a change is recorded, the stored modification date stands for the file's last update.
  Exec("UPDATE Informations SET Value = '2001-02-03 04:05:06' WHERE Key = 'DateModification'");
  const int64_t stored = KLibDate::ParseTimeUtc("2001-02-03 04:05:06");
  ASSERT_EQ(Db()->GetDateModification(), stored);
  KLibRequetePreference preference(Db(), true);
  ASSERT_TRUE(preference.SetValue("Num1Sosa", 4));
  ASSERT_TRUE(preference.SetValue("Particules", std::string("de ,van ")));
  EXPECT_EQ(Db()->GetDateModification(), stored);
}
