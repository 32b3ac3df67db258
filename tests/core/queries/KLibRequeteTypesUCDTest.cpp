// The refresh of the localised sort texts of event and union types: once per language, what
// it writes, its progress reports and its failures.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "KLibRequeteTestSupport.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibEvenementTypes.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequete.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibStringCase.h"

class KLibRequeteTypesUCDTestProgress : public KLibProgressCallback {
 public:
  bool NotifyProgress(const std::string& text, int value, int maximum) override {
    reports.emplace_back(text, value);
    EXPECT_EQ(maximum, 0);
    return true;
  }
  std::vector<std::pair<std::string, int>> reports;
};

class KLibRequeteTypesUCDTest : public KLibRequeteFileTest {
 protected:
  std::string Language() { return mTestSession.GetPrefs()->CurrentAppLanguage(); }
  std::string EventTypeKey(int type) { return StrUCD(StrTypeEvenement(mTestSession.GetSession(), type, false)); }
  std::string UnionTypeKey(int type) {
    return StrUCD(KLibUnion::StrTypeUnionLibelle(mTestSession.GetSession(), type));
  }
  bool Autocommit() { return sqlite3_get_autocommit(Db()->GetDatabaseHandle()) != 0; }
};

TEST_F(KLibRequeteTypesUCDTest, RunsOncePerLanguageAndStoresIt) {
  ASSERT_FALSE(Language().empty());
  KLibRequete requete(Db(), false);
  KLibRequeteTypesUCDTestProgress progress;
  EXPECT_TRUE(requete.RefreshTypesUCD(false, &progress));
  EXPECT_TRUE(progress.reports.empty());  // nothing to refresh in an empty file
  EXPECT_EQ(requete.GetLocalisationEvent(), Language());
  EXPECT_TRUE(Autocommit());

  Exec("INSERT INTO Evenements ( EventType ) VALUES ( 1 )");
  EXPECT_FALSE(requete.RefreshTypesUCD(false, nullptr));
  EXPECT_EQ(Text("SELECT TriTypeUCD FROM Evenements"), "");
  // Forced: runs whatever the stored language.
  EXPECT_TRUE(requete.RefreshTypesUCD(true, nullptr));
  EXPECT_EQ(Text("SELECT TriTypeUCD FROM Evenements"), EventTypeKey(1));
  // Another stored language: runs again.
  requete.SetLocalisationEvent("xx");
  EXPECT_TRUE(requete.RefreshTypesUCD(false, nullptr));
  EXPECT_EQ(requete.GetLocalisationEvent(), Language());
}

TEST_F(KLibRequeteTypesUCDTest, WritesTheSortTextsAndReportsProgress) {
  Exec("INSERT INTO Evenements ( EventType, TitreUCD ) VALUES ( 1, '' ), ( 1, 'MON TITRE' ), ( 2, '' ), "
       "( 2, '' ), ( 2, '' ), ( 3, '' )");
  Exec("INSERT INTO Unions ( TypeUnion, TypeUnionUCD ) VALUES ( 0, '' ), ( 1, '' ), ( 7, 'CUSTOM' )");
  KLibRequete requete(Db(), true);
  KLibRequeteTypesUCDTestProgress progress;
  ASSERT_TRUE(requete.RefreshTypesUCD(false, &progress));

  for (int type : {1, 2, 3})
    EXPECT_EQ(Int("SELECT count(*) FROM Evenements WHERE EventType = " + std::to_string(type) +
                  " AND TriTypeUCD = '" + EventTypeKey(type) + "'"),
              Int("SELECT count(*) FROM Evenements WHERE EventType = " + std::to_string(type)));
  EXPECT_EQ(Text("SELECT TriTitreUCD FROM Evenements WHERE TitreUCD = 'MON TITRE'"), "MON TITRE");
  EXPECT_EQ(Text("SELECT TriTitreUCD FROM Evenements WHERE CodeID = 6"), EventTypeKey(3));
  EXPECT_EQ(Text("SELECT TypeUnionUCD FROM Unions WHERE TypeUnion = 0"), UnionTypeKey(0));
  EXPECT_EQ(Text("SELECT TypeUnionUCD FROM Unions WHERE TypeUnion = 1"), UnionTypeKey(1));
  EXPECT_EQ(Text("SELECT TypeUnionUCD FROM Unions WHERE TypeUnion = 7"), "CUSTOM");

  // Events: 6 rows, 3 types -> 2, 4, 6; unions: 3 rows, 2 types -> 1, 2.
  ASSERT_EQ(progress.reports.size(), 5u);
  const int expected[] = {2, 4, 6, 1, 2};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(progress.reports[i].second, expected[i]);
  EXPECT_EQ(progress.reports[0].first, "Updating events (2)");
  EXPECT_EQ(progress.reports[3].first, "Updating unions (1)");
  EXPECT_TRUE(Autocommit());
}

TEST_F(KLibRequeteTypesUCDTest, FailuresWithAndWithoutRethrow) {
  Exec("INSERT INTO Evenements ( EventType ) VALUES ( 1 )");
  Exec("ALTER TABLE Unions RENAME TO UnionsAway");

  KLibRequete loud(Db(), true);
  EXPECT_THROW(loud.RefreshTypesUCD(false, nullptr), SQLiteException);
  EXPECT_TRUE(Autocommit());  // no savepoint left open
  EXPECT_EQ(Text("SELECT TriTypeUCD FROM Evenements"), "");
  EXPECT_EQ(loud.GetLocalisationEvent(), "");

  KLibRequete quiet(Db(), false);
  EXPECT_TRUE(quiet.RefreshTypesUCD(false, nullptr));
  EXPECT_TRUE(Autocommit());
  EXPECT_EQ(Text("SELECT TriTypeUCD FROM Evenements"), EventTypeKey(1));
  EXPECT_EQ(quiet.GetLocalisationEvent(), Language());
}
