// The online search history: storage of an entry (creation date in UTC, texts byte for byte),
// the entry of a launched search, deletions and the ordered lists of a person's history.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibHistoriqueRecherche.h"
#include "queries/KLibRequeteHistoriqueRecherche.h"

class KLibRequeteHistoriqueRechercheTest : public KLibEvenementFileTest {
 protected:
  // A row written as stored (creation date in UTC).
  int AddRow(int person, const std::string& titre, const std::string& dateCreation) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO LogsRechercheEnLigne ( XrefIndividu, Titre, URL, DateCreation ) VALUES ( ?, ?, ?, ? )");
    if (person != 0) statement.BindInt(1, person); else statement.BindNull(1);
    statement.BindString(2, titre);
    statement.BindString(3, "https://example.org/?q=" + titre);
    statement.BindString(4, dateCreation);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  static std::vector<std::string> Titles(const std::vector<std::shared_ptr<KLibHistoriqueRecherche>>& entries) {
    std::vector<std::string> titles;
    for (const auto& entry : entries) titles.push_back(entry->GetTitre());
    return titles;
  }
};

TEST_F(KLibRequeteHistoriqueRechercheTest, SaveAndLoadKeepEveryValue) {
  KLibRequeteTestTimeZone zone("XST-5");
  const int person = AddPerson();
  KLibHistoriqueRecherche entry(Db());
  entry.SetXrefIndividu(person);
  entry.SetTitre("Geneanet: O''Brien's 'line'");
  entry.SetUrl("https://example.org/search?n=O'Brien&p=datetime('now')");
  ASSERT_TRUE(entry.Save());
  const int codeId = entry.GetCodeId();
  ASSERT_GT(codeId, 0);
  // Saved twice without reloading: the same row is updated.
  entry.SetTitre("second title");
  ASSERT_TRUE(entry.Save());
  EXPECT_EQ(entry.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM LogsRechercheEnLigne"), 1);
  entry.SetTitre("Geneanet: O''Brien's 'line'");
  ASSERT_TRUE(entry.Save());

  KLibHistoriqueRecherche loaded(Db());
  loaded.Load(codeId);
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(loaded.GetXrefIndividu(), person);
  EXPECT_EQ(loaded.GetTitre(), "Geneanet: O''Brien's 'line'");
  EXPECT_EQ(loaded.GetUrl(), "https://example.org/search?n=O'Brien&p=datetime('now')");
  EXPECT_EQ(loaded.GetDateCreation().size(), 19u);
  EXPECT_EQ(loaded.GetDateModification(), "");

  // The stored UTC time is read in local time, without what follows its 19th character.
  const int row = AddRow(person, "old", "2024-01-02 03:04:05.678");
  loaded.Load(row);
  EXPECT_EQ(loaded.GetDateCreation(), "2024-01-02 08:04:05");
  // Saving the loaded entry writes its creation date back unchanged.
  loaded.SetUrl("changed");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LogsRechercheEnLigne WHERE CodeID = " + std::to_string(row)),
            "2024-01-02 03:04:05");

  // A CodeID without row is inserted under that CodeID; a missing row leaves the entry as it was.
  KLibHistoriqueRecherche numbered(Db());
  numbered.SetCodeId(300);
  numbered.SetTitre("numbered");
  ASSERT_TRUE(numbered.Save());
  EXPECT_EQ(numbered.GetCodeId(), 300);
  EXPECT_EQ(Int("SELECT count(*) FROM LogsRechercheEnLigne WHERE CodeID = 300 AND XrefIndividu IS NULL"), 1);
  KLibRequeteHistoriqueRecherche query(Db(), false);
  KLibHistoriqueRecherche kept(Db());
  kept.SetCodeId(999);
  kept.SetTitre("kept");
  query.Load(kept);
  EXPECT_EQ(kept.GetTitre(), "kept");
}

TEST_F(KLibRequeteHistoriqueRechercheTest, LaunchedSearchIsStampedNow) {
  const int person = AddPerson();
  KLibHistoriqueRecherche entry(Db());
  entry.SetCodeId(12);
  entry.SetDateCreation("2000-01-01 00:00:00");
  entry.SetXrefIndividu(person);
  entry.SetTitre("FamilySearch: 'Martin'");
  entry.SetUrl("https://example.org/");
  KLibRequeteHistoriqueRecherche query(Db(), false);
  ASSERT_TRUE(query.AddRecherche(entry));
  ASSERT_TRUE(query.AddRecherche(entry, 40));
  EXPECT_EQ(entry.GetCodeId(), 12);
  EXPECT_EQ(Int("SELECT count(*) FROM LogsRechercheEnLigne"), 2);
  EXPECT_EQ(Int("SELECT count(*) FROM LogsRechercheEnLigne WHERE CodeID = 12"), 0);
  EXPECT_EQ(Text("SELECT Titre FROM LogsRechercheEnLigne WHERE CodeID = 40"), "FamilySearch: 'Martin'");
  EXPECT_EQ(Int("SELECT count(*) FROM LogsRechercheEnLigne WHERE abs(julianday(DateCreation) - "
                "julianday('now')) < 0.01"),
            2);
}

TEST_F(KLibRequeteHistoriqueRechercheTest, ListsAndDeletions) {
  const int anne = AddPerson('f');
  const int paul = AddPerson('m');
  const int nobody = AddPerson('m');
  AddRow(anne, "b", "2024-01-03 00:00:00");
  AddRow(paul, "z", "2024-01-01 00:00:00");
  AddRow(anne, "c", "2024-01-01 00:00:00");
  AddRow(anne, "a", "2024-01-02 00:00:00");
  KLibRequeteHistoriqueRecherche query(Db(), false);
  std::vector<std::shared_ptr<KLibHistoriqueRecherche>> entries;

  struct Case {
    bool byDate;
    bool ascending;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {true, true, {"c", "a", "b"}},
      {true, false, {"b", "a", "c"}},
      {false, true, {"a", "b", "c"}},
      {false, false, {"c", "b", "a"}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(std::string(item.byDate ? "date" : "title") + (item.ascending ? " asc" : " desc"));
    query.GetHistorique(entries, anne, item.byDate, item.ascending);
    EXPECT_EQ(Titles(entries), item.titles);
  }
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0]->GetXrefIndividu(), anne);
  EXPECT_EQ(entries[0]->GetUrl(), "https://example.org/?q=c");
  EXPECT_EQ(entries[0]->GetConnexion(), Db());

  query.GetHistorique(entries, nobody, true, true);
  EXPECT_TRUE(entries.empty());
  // Person 0 or less: every entry, in the table's order, whatever the flags.
  for (int person : {0, -1}) {
    query.GetHistorique(entries, person, true, false);
    EXPECT_EQ(Titles(entries), (std::vector<std::string>{"b", "z", "c", "a"}));
  }
  query.GetHistorique(entries);
  EXPECT_EQ(entries.size(), 4u);

  ASSERT_TRUE(query.Delete(entries[0]->GetCodeId()));
  query.GetHistorique(entries, anne, false, true);
  EXPECT_EQ(Titles(entries), (std::vector<std::string>{"a", "c"}));
  ASSERT_TRUE(query.DeleteHistoriqueOfIndividu(anne));
  query.GetHistorique(entries);
  EXPECT_EQ(Titles(entries), (std::vector<std::string>{"z"}));
}
