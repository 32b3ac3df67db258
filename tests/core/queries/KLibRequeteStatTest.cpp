#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "queries/KLibRequeteStat.h"

class KLibRequeteStatTest : public KLibEvenementFileTest {
 protected:
  // A person with the given stored UTC timestamps (texts written as SQL literals).
  int Personne(const std::string& creation, const std::string& modification) {
    const int id = AddPerson();
    Exec("UPDATE Individus SET DateCreation = " + creation + ", DateModification = " + modification +
         " WHERE CodeID = " + std::to_string(id));
    return id;
  }
  void Remplir() {
    a = Personne("'2020-01-01 10:00:00'", "'2021-05-05 10:00:00'");
    b = Personne("'2022-03-03 10:00:00'", "'2022-03-03 10:00:00'");  // never changed
    c = Personne("'1993-12-31 10:00:00'", "'2023-01-01 10:00:00'");  // before the first date counted
    d = Personne("0", "0");                                          // without timestamps
    e = Personne("datetime('now')", "datetime('now')");
  }
  int Count(const std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>& result) {
    return result->at("individuCreatedCount").IntValue();
  }

  int a = 0, b = 0, c = 0, d = 0, e = 0;
  KLibRequeteTestTimeZone mZone{"Europe/Paris"};
};

TEST_F(KLibRequeteStatTest, ListsAndFirstPerson) {
  Remplir();
  KLibRequeteStat stat(Db(), false);
  EXPECT_EQ(stat.GetFirstIndividu(), a);
  EXPECT_EQ(stat.GetLastCreated(10, nullptr), std::vector<int>({e, b, a, c}));
  EXPECT_EQ(stat.GetLastCreated(2, nullptr), std::vector<int>({e, b}));
  EXPECT_EQ(stat.GetLastModified(10, nullptr), std::vector<int>({c, a}));

  const std::vector<int> filtre = {a, c, d};
  EXPECT_EQ(stat.GetLastCreated(10, &filtre), std::vector<int>({a, c}));
  EXPECT_EQ(stat.GetLastModified(1, &filtre), std::vector<int>({c}));
  const std::vector<int> personne;
  EXPECT_TRUE(stat.GetLastCreated(10, &personne).empty());
}

TEST_F(KLibRequeteStatTest, Counts) {
  Remplir();
  KLibRequeteStat stat(Db(), false);
  const std::vector<int> be = {b, e};
  const std::vector<int> personne;
  struct Cas {
    const std::vector<int>* filtre;
    bool olderThanAMonth;
    int attendu;
  };
  const Cas cas[] = {
      {nullptr, false, 5},
      {nullptr, true, 4},  // every person but the one created now; the one without timestamp counts
      {&be, false, 2},
      {&be, true, 1},
      {&personne, false, 0},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.attendu);
    EXPECT_EQ(stat.CountIndividus(x.filtre, x.olderThanAMonth), x.attendu);
  }
}

TEST_F(KLibRequeteStatTest, CreationDateRange) {
  Remplir();
  KLibRequeteStat stat(Db(), false);
  const std::string avant = Text("SELECT datetime('now')");
  const auto range = stat.GetCreationDateRange(nullptr);
  const std::string apres = Text("SELECT datetime('now')");
  EXPECT_EQ(range.first, "2020-01-01 10:00:00");
  EXPECT_LE(avant, range.second);
  EXPECT_LE(range.second, apres);

  const std::vector<int> sansDate = {c, d};  // created before 1994 or never
  EXPECT_EQ(stat.GetCreationDateRange(&sansDate).first, "");
}

TEST_F(KLibRequeteStatTest, CountCreatedBeforeTypedBoundaries) {
  Remplir();
  KLibRequeteStat stat(Db(), false);
  auto sansDate = stat.CountCreatedBefore(KLibRequeteStat::EBorne::kSansDate, 0, nullptr);
  ASSERT_TRUE(sansDate);
  EXPECT_EQ(Count(sansDate), 1);
  EXPECT_EQ(sansDate->at("beforeDate").StringValue(), "0");

  const std::string avant = Text("SELECT datetime( 'now', '-1 years', 'localtime' )");
  auto unAn = stat.CountCreatedBefore(KLibRequeteStat::EBorne::kAnnees, 1, nullptr);
  const std::string apres = Text("SELECT datetime( 'now', '-1 years', 'localtime' )");
  ASSERT_TRUE(unAn);
  EXPECT_EQ(Count(unAn), 3);  // a, b and c; neither the person of today nor the one without date
  const std::string beforeDate = unAn->at("beforeDate").StringValue();
  EXPECT_LE(avant, beforeDate);
  EXPECT_LE(beforeDate, apres);

  // Five years back: b (2022) is too recent when the clock is past March 2027, a and c never are.
  const int attendu = Text("SELECT datetime( 'now', '-60 months' )") >= "2022-03-03 10:00:00" ? 3 : 2;
  auto soixanteMois = stat.CountCreatedBefore(KLibRequeteStat::EBorne::kMois, 60, nullptr);
  ASSERT_TRUE(soixanteMois);
  EXPECT_EQ(Count(soixanteMois), attendu);

  const std::vector<int> filtre = {b, d};
  EXPECT_EQ(Count(stat.CountCreatedBefore(KLibRequeteStat::EBorne::kAnnees, 1, &filtre)), 1);
  EXPECT_EQ(Count(stat.CountCreatedBefore(KLibRequeteStat::EBorne::kSansDate, 0, &filtre)), 1);

  EXPECT_FALSE(stat.CountCreatedBefore(KLibRequeteStat::EBorne::kAnnees, -1, nullptr));
  EXPECT_FALSE(stat.CountCreatedBefore(KLibRequeteStat::EBorne::kMois, KLibRequeteStat::kBorneMax + 1, nullptr));
}

TEST_F(KLibRequeteStatTest, EmptyFileAndFailuresNeverThrow) {
  KLibRequeteStat stat(Db(), true);
  EXPECT_EQ(stat.GetFirstIndividu(), 0);
  EXPECT_TRUE(stat.GetLastCreated(10, nullptr).empty());
  EXPECT_EQ(stat.CountIndividus(nullptr, false), 0);
  const auto range = stat.GetCreationDateRange(nullptr);
  EXPECT_EQ(range.first, "");
  EXPECT_EQ(range.second.size(), 19u);
  auto compte = stat.CountCreatedBefore(KLibRequeteStat::EBorne::kAnnees, 1, nullptr);
  ASSERT_TRUE(compte);
  EXPECT_EQ(Count(compte), 0);

  Exec("DROP TABLE Individus");
  // Even with the rethrow flag set, failures are only shown.
  EXPECT_NO_THROW({
    EXPECT_EQ(stat.GetFirstIndividu(), 0);
    EXPECT_TRUE(stat.GetLastModified(10, nullptr).empty());
    EXPECT_EQ(stat.CountIndividus(nullptr, true), 0);
    EXPECT_EQ(stat.GetCreationDateRange(nullptr).first, "");
    EXPECT_FALSE(stat.CountCreatedBefore(KLibRequeteStat::EBorne::kSansDate, 0, nullptr));
  });
}
