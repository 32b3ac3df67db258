// The favourites list: rewritten whole in the list's order, read back in order, protected
// against a half-done rewrite, and moved from one person to another.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibFavori.h"
#include "queries/KLibRequeteFavori.h"

class KLibRequeteFavoriTest : public KLibEvenementFileTest {
 protected:
  static std::shared_ptr<KLibFavori> Favori(int person, const std::string& titre, int ordre) {
    auto favori = std::make_shared<KLibFavori>();
    favori->SetXrefIndividu(person);
    favori->SetTitre(titre);
    favori->SetOrdre(ordre);
    return favori;
  }
};

TEST_F(KLibRequeteFavoriTest, ListIsStoredInItsOwnOrder) {
  const int anne = AddPerson('f');
  const int paul = AddPerson('m');
  KLibRequeteFavori query(Db());
  ASSERT_TRUE(query.SaveAll({Favori(paul, "Paul's 'O''Neil'", 5), Favori(0, "no person", 1),
                             Favori(anne, "Anne; DROP TABLE Favoris", 9)}));
  EXPECT_EQ(Text("SELECT group_concat(Ordre, ',') FROM Favoris"), "0,1,2");
  EXPECT_EQ(Int("SELECT count(*) FROM Favoris WHERE XrefIndividu IS NULL"), 1);

  std::vector<std::shared_ptr<KLibFavori>> loaded{Favori(1, "stale", 0)};
  query.LoadAll(loaded);
  ASSERT_EQ(loaded.size(), 3u);
  const int persons[] = {paul, 0, anne};
  const char* titles[] = {"Paul's 'O''Neil'", "no person", "Anne; DROP TABLE Favoris"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded[i]->GetXrefIndividu(), persons[i]);
    EXPECT_EQ(loaded[i]->GetTitre(), titles[i]);
    EXPECT_EQ(loaded[i]->GetOrdre(), i);
  }

  // A new list replaces the old one; an empty list empties the table.
  ASSERT_TRUE(query.SaveAll({Favori(anne, "only", 3)}));
  query.LoadAll(loaded);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->GetTitre(), "only");
  EXPECT_EQ(loaded[0]->GetOrdre(), 0);
  ASSERT_TRUE(query.SaveAll({}));
  EXPECT_EQ(Int("SELECT count(*) FROM Favoris"), 0);
}

TEST_F(KLibRequeteFavoriTest, FailedRewriteKeepsTheFormerList) {
  const int anne = AddPerson('f');
  KLibRequeteFavori query(Db());
  ASSERT_TRUE(query.SaveAll({Favori(anne, "first", 0), Favori(0, "second", 1)}));
  // The third favourite names a person that does not exist: its insert fails.
  EXPECT_FALSE(query.SaveAll({Favori(anne, "new", 0), Favori(anne, "new too", 0), Favori(9999, "bad", 0)}));
  std::vector<std::shared_ptr<KLibFavori>> loaded;
  query.LoadAll(loaded);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->GetTitre(), "first");
  EXPECT_EQ(loaded[1]->GetTitre(), "second");
}

TEST_F(KLibRequeteFavoriTest, RelinkMovesTheFavouritesOfOnePerson) {
  const int anne = AddPerson('f');
  const int paul = AddPerson('m');
  const int marc = AddPerson('m');
  KLibRequeteFavori query(Db());
  ASSERT_TRUE(query.SaveAll({Favori(anne, "a", 0), Favori(paul, "p", 0), Favori(anne, "a2", 0)}));
  ASSERT_TRUE(query.RelinkIndividu(marc, paul));  // marc has no favourite: nothing changes
  EXPECT_EQ(Text("SELECT group_concat(ifnull(XrefIndividu, 0), ',') FROM (SELECT XrefIndividu FROM Favoris "
                 "ORDER BY Ordre)"),
            std::to_string(anne) + "," + std::to_string(paul) + "," + std::to_string(anne));
  ASSERT_TRUE(query.RelinkIndividu(anne, marc));
  std::vector<std::shared_ptr<KLibFavori>> loaded;
  query.LoadAll(loaded);
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0]->GetXrefIndividu(), marc);
  EXPECT_EQ(loaded[1]->GetXrefIndividu(), paul);
  EXPECT_EQ(loaded[2]->GetXrefIndividu(), marc);
  EXPECT_EQ(loaded[2]->GetTitre(), "a2");
}
