// Research tasks: storage of a task (dates in UTC, texts byte for byte), its links to persons
// and addresses, the move of a person's links, and the count of tasks due.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibTache.h"
#include "queries/KLibRequeteTache.h"

class KLibRequeteTacheTest : public KLibEvenementFileTest {
 protected:
  int AddAdresse() {
    Exec("INSERT INTO Adresses ( DateCreation, DateModification ) VALUES ( datetime('now'), datetime('now') )");
    return LastId();
  }
  // A task row written as stored texts (NULL for a null pointer).
  int AddTacheRow(const char* echeance, const char* alerte, bool realisee) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Taches ( DateEcheance, DateAlerte, TacheRealisee ) VALUES ( ?, ?, ? )");
    if (echeance != nullptr) statement.BindString(1, echeance); else statement.BindNull(1);
    if (alerte != nullptr) statement.BindString(2, alerte); else statement.BindNull(2);
    statement.BindInt(3, realisee ? 1 : 0);
    statement.ExecuteAndFinalize();
    return LastId();
  }
};

TEST_F(KLibRequeteTacheTest, SaveInsertsThenUpdatesAndKeepsEveryValue) {
  KLibRequeteTestTimeZone zone("XST-5");
  KLibTache tache(Db(), 0);
  tache.SetTitre("O''Neil's 'task' datetime('now')");
  tache.SetDescription("line 1\r\nline 2 -- ; DROP TABLE Taches;");
  tache.SetPriorite(eTachePrioriteMoyenne);
  tache.SetTacheRealisee(true);
  tache.SetDateEcheance("2024-03-10 14:30:00");
  tache.SetDateAlerte("2024-03-01 08:00:00");
  ASSERT_TRUE(tache.Save());
  const int codeId = tache.GetCodeId();
  ASSERT_GT(codeId, 0);
  // Stored in UTC (the zone is 5 hours ahead of UTC).
  EXPECT_EQ(Text("SELECT DateEcheance FROM Taches"), "2024-03-10 09:30:00");
  EXPECT_EQ(Text("SELECT DateAlerte FROM Taches"), "2024-03-01 03:00:00");

  KLibTache loaded(Db(), codeId);
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(loaded.GetTitre(), "O''Neil's 'task' datetime('now')");
  EXPECT_EQ(loaded.GetDescription(), "line 1\r\nline 2 -- ; DROP TABLE Taches;");
  EXPECT_EQ(loaded.GetPriorite(), eTachePrioriteMoyenne);
  EXPECT_TRUE(loaded.GetTacheRealisee());
  EXPECT_EQ(loaded.GetDateEcheance(), "2024-03-10 14:30:00");
  EXPECT_EQ(loaded.GetDateAlerte(), "2024-03-01 08:00:00");
  EXPECT_EQ(loaded.GetDateCreation().size(), 19u);
  const std::string creation = loaded.GetDateCreation();

  // A second save of the loaded task updates its row and keeps its creation date.
  loaded.SetTacheRealisee(false);
  loaded.SetPriorite(static_cast<EKLibTachePriorite>(7));
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM Taches"), 1);
  KLibTache again(Db(), codeId);
  EXPECT_FALSE(again.GetTacheRealisee());
  EXPECT_EQ(again.GetPriorite(), 7);
  EXPECT_EQ(again.GetDateCreation(), creation);
  EXPECT_EQ(again.GetDateEcheance(), "2024-03-10 14:30:00");

  // A CodeID without row is inserted under that CodeID.
  KLibTache numbered(Db(), 0);
  numbered.SetCodeId(500);
  numbered.SetTitre("numbered");
  ASSERT_TRUE(numbered.Save());
  EXPECT_EQ(numbered.GetCodeId(), 500);
  EXPECT_EQ(Text("SELECT Titre FROM Taches WHERE CodeID = 500"), "numbered");

  // A missing row leaves the cleared task with the CodeID asked for.
  KLibTache missing(Db(), 4242);
  EXPECT_EQ(missing.GetCodeId(), 4242);
  EXPECT_EQ(missing.GetTitre(), "");
  EXPECT_EQ(missing.GetDateEcheance(), "");
}

TEST_F(KLibRequeteTacheTest, DatesWithoutValue) {
  KLibRequeteTestTimeZone zone("XST-5");
  // What the task holds is stored as "0" and read back as "0".
  for (const char* none : {"", "0"}) {
    SCOPED_TRACE(none);
    KLibTache tache(Db(), 0);
    tache.SetDateEcheance(none);
    tache.SetDateAlerte(none);
    ASSERT_TRUE(tache.Save());
    EXPECT_EQ(Text("SELECT DateEcheance FROM Taches WHERE CodeID = " + std::to_string(tache.GetCodeId())), "0");
    EXPECT_EQ(Text("SELECT DateAlerte FROM Taches WHERE CodeID = " + std::to_string(tache.GetCodeId())), "0");
    KLibTache loaded(Db(), tache.GetCodeId());
    EXPECT_EQ(loaded.GetDateEcheance(), "0");
    EXPECT_EQ(loaded.GetDateAlerte(), "0");
  }
  // Rows written by other means: NULL and "" read back as "".
  const int nullRow = AddTacheRow(nullptr, "", false);
  KLibTache loaded(Db(), nullRow);
  EXPECT_EQ(loaded.GetDateEcheance(), "");
  EXPECT_EQ(loaded.GetDateAlerte(), "");
}

TEST_F(KLibRequeteTacheTest, LinksToPersonsAndAddresses) {
  const int anne = AddPerson('f');
  const int paul = AddPerson('m');
  const int marc = AddPerson('m');
  const int adresse = AddAdresse();
  const int autreAdresse = AddAdresse();
  KLibTache tache(Db(), 0);
  ASSERT_TRUE(tache.Save());
  KLibTache other(Db(), 0);
  ASSERT_TRUE(other.Save());
  KLibRequeteTache query(Db(), false);
  ASSERT_TRUE(query.AddIndividu(tache.GetCodeId(), anne));
  ASSERT_TRUE(query.AddIndividu(tache.GetCodeId(), paul));
  ASSERT_TRUE(query.AddIndividu(other.GetCodeId(), paul));
  ASSERT_TRUE(query.AddAdresse(tache.GetCodeId(), adresse));
  ASSERT_TRUE(query.AddAdresse(tache.GetCodeId(), autreAdresse));

  std::vector<int> ids{99};
  query.GetIndividus(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{anne, paul}));
  query.GetAdresses(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{adresse, autreAdresse}));
  query.GetAdresses(other.GetCodeId(), ids);
  EXPECT_TRUE(ids.empty());

  // One link, then all the links of one task; the other task keeps its own.
  ASSERT_TRUE(query.DeleteLiensAdresses(tache.GetCodeId(), adresse));
  query.GetAdresses(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{autreAdresse}));
  ASSERT_TRUE(query.DeleteLiensIndividus(tache.GetCodeId(), anne));
  query.GetIndividus(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{paul}));
  ASSERT_TRUE(query.DeleteLiensIndividus(tache.GetCodeId()));
  query.GetIndividus(tache.GetCodeId(), ids);
  EXPECT_TRUE(ids.empty());
  query.GetIndividus(other.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{paul}));

  // Moving a person's links moves every one of them and merges nothing.
  ASSERT_TRUE(query.AddIndividu(tache.GetCodeId(), paul));
  ASSERT_TRUE(query.AddIndividu(tache.GetCodeId(), marc));
  ASSERT_TRUE(query.ReplaceIndividu(paul, marc));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensTachesIndis WHERE XrefIndividu = " + std::to_string(paul)), 0);
  query.GetIndividus(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{marc, marc}));

  // Deleting a task takes its links with it, and only its links.
  ASSERT_TRUE(query.Delete(tache.GetCodeId()));
  EXPECT_EQ(Int("SELECT count(*) FROM Taches WHERE CodeID = " + std::to_string(tache.GetCodeId())), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensTachesIndis WHERE XrefTache = " + std::to_string(tache.GetCodeId())), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensTachesAdresses"), 0);
  query.GetIndividus(other.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{marc}));
}

TEST_F(KLibRequeteTacheTest, FailedMoveOfLinksIsReported) {
  const int paul = AddPerson('m');
  KLibTache tache(Db(), 0);
  ASSERT_TRUE(tache.Save());
  KLibRequeteTache query(Db(), false);
  ASSERT_TRUE(query.AddIndividu(tache.GetCodeId(), paul));
  // No person 9999: the move breaks the link's reference and is refused.
  EXPECT_FALSE(query.ReplaceIndividu(paul, 9999));
  KLibRequeteTache rethrowing(Db(), true);
  // Raises: no answer to read.
  EXPECT_THROW(static_cast<void>(rethrowing.ReplaceIndividu(paul, 9999)), SQLiteException);
  std::vector<int> ids;
  query.GetIndividus(tache.GetCodeId(), ids);
  EXPECT_EQ(ids, (std::vector<int>{paul}));
}

TEST_F(KLibRequeteTacheTest, CountOfTasksDue) {
  KLibRequeteTestTimeZone zone("XST-5");
  // The moment: 2024-06-15 12:00:00 local, 07:00:00 UTC.
  const std::string moment = "2024-06-15 12:00:00";
  struct Case {
    const char* echeance;  // stored text, UTC
    const char* alerte;
    bool realisee;
    bool due;
  };
  const Case cases[] = {
      {"2024-06-01 00:00:00", "0", false, true},           // due date passed
      {"2024-06-15 07:00:00", "0", false, true},           // due right at the moment
      {"2024-06-15 07:00:01", "0", false, false},          // one second later
      {"2024-07-01 00:00:00", "2024-06-10 00:00:00", false, true},  // reminder passed
      {"2024-07-01 00:00:00", "2024-07-01 00:00:00", false, false},
      {"2024-06-01 00:00:00", "2024-06-01 00:00:00", true, false},  // done
      {"0", "0", false, false},                            // no dates
      {"", "", false, false},
      {nullptr, nullptr, false, false},
  };
  int expected = 0;
  for (const Case& item : cases) {
    AddTacheRow(item.echeance, item.alerte, item.realisee);
    if (item.due) ++expected;
  }
  KLibRequeteTache query(Db(), false);
  EXPECT_EQ(query.CountTachesEchues(moment), expected);
  // A task saved without dates (stored "0") is not due either.
  KLibTache sansDate(Db(), 0);
  ASSERT_TRUE(sansDate.Save());
  EXPECT_EQ(query.CountTachesEchues(moment), expected);
  EXPECT_EQ(query.CountTachesEchues("not a moment"), 0);
}

TEST_F(KLibRequeteTacheTest, FailuresFollowTheErrorPolicy) {
  KLibTache tache(Db(), 0);
  tache.SetTitre("kept");
  Exec("DROP TABLE LiensTachesIndis");
  Exec("DROP TABLE LiensTachesAdresses");
  Exec("DROP TABLE Taches");
  EXPECT_FALSE(tache.Save());
  EXPECT_EQ(tache.GetCodeId(), 0);
  KLibRequeteTache query(Db(), false);
  EXPECT_EQ(query.CountTachesEchues("2024-01-01 00:00:00"), 0);
  std::vector<int> ids{1};
  query.GetIndividus(1, ids);
  EXPECT_TRUE(ids.empty());
  KLibRequeteTache rethrowing(Db(), true);
  EXPECT_THROW(rethrowing.CountTachesEchues("2024-01-01 00:00:00"), SQLiteException);
}
