// The uses of a media across the ten link tables: counts, usage lists, replacing and relinking.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KLibMediaTestSupport.h"
#include "model/KLibLienMedia.h"
#include "queries/KLibRequeteLienMedia.h"
#include "queries/KLibRequeteMedia.h"

class KLibRequeteMediaUsagesTest : public KLibMediaFileTest {
 protected:
  // (table, owner) of every link row of a media, sorted.
  std::vector<std::pair<std::string, int>> LinksOf(int media) {
    std::vector<std::pair<std::string, int>> links;
    for (const auto& entry : KLibRequeteMedia::GetTablesLiensMediaEtCles()) {
      SQLiteStatement statement(Db());
      statement.Sql("SELECT " + entry.second + " FROM " + entry.first + " WHERE XrefMedia = ?");
      statement.BindInt(1, media);
      while (statement.FetchRow()) links.emplace_back(entry.first, statement.GetColumnInt(0));
      statement.Finalize();
    }
    std::sort(links.begin(), links.end());
    return links;
  }
};

TEST_F(KLibRequeteMediaUsagesTest, CountsAndUsagesOfAMedia) {
  const int media = AddMedia("a.jpg");
  KLibRequeteMedia requete(Db(), false);
  std::vector<KLibInfosLienMedia> infos(1);
  EXPECT_EQ(requete.CountLiens(media), 0);
  EXPECT_FALSE(requete.IsUsed(media));
  requete.GetUtilisations(infos, media, eTriUtilisationsMediaLibelle, true);
  EXPECT_TRUE(infos.empty());

  const int person = AddPerson();
  const int nom = AddRow("Noms");
  Exec("UPDATE Noms SET Nom = 'Zola' WHERE CodeID = " + std::to_string(nom));
  const int evenement = AddEvent(person, static_cast<EKLibTypeEvenements>(4), "")->GetCodeId();
  const int l1 = AddLink("LiensMediaIndividu", "XrefIndividu", media, person);
  const int l2 = AddLink("LiensMediaIndividu", "XrefIndividu", media, person);
  const int l3 = AddLink("LiensMediaEvenement", "XrefEvenement", media, evenement);
  const int l4 = AddLink("LiensMediaNom", "XrefNom", media, nom);
  EXPECT_EQ(requete.CountLiens(media), 4);
  EXPECT_TRUE(requete.IsUsed(media));

  requete.GetUtilisations(infos, media, eTriUtilisationsMediaLibelle, true);
  ASSERT_EQ(infos.size(), 4u);
  // By label (Event, Person, Person, Surname in English), ascending.
  EXPECT_EQ(infos[0].typeLien, 0);
  EXPECT_EQ(infos[0].codeLien, l3);
  EXPECT_EQ(infos[0].xrefProprietaire, evenement);
  EXPECT_EQ(infos[0].libelle, Loc("KVLOC_MEDIA_UTILISATION_EVENT"));
  EXPECT_EQ(infos[3].typeLien, 5);
  EXPECT_EQ(infos[3].codeLien, l4);
  EXPECT_EQ(infos[3].proprioName, "Zola");
  std::vector<int> personLinks{infos[1].codeLien, infos[2].codeLien};
  std::sort(personLinks.begin(), personLinks.end());
  EXPECT_EQ(personLinks, (std::vector<int>{l1, l2}));
  requete.GetUtilisations(infos, media, eTriUtilisationsMediaLibelle, false);
  EXPECT_EQ(infos.front().codeLien, l4);

  std::vector<std::shared_ptr<KLibLienMedia>> liens;
  requete.GetLiensMedia(liens, media);
  ASSERT_EQ(liens.size(), 4u);
  EXPECT_EQ(liens[0]->GetXrefProprietaire(), person);  // persons first, then events, ...
  EXPECT_EQ(liens[2]->GetCodeId(), l3);
  EXPECT_EQ(liens[3]->GetCodeId(), l4);
}

TEST_F(KLibRequeteMediaUsagesTest, SortingIgnoresAccentsAndCase) {
  std::vector<KLibInfosLienMedia> infos(3);
  infos[0].libelle = "Événement";
  infos[0].proprioName = "b";
  infos[1].libelle = "evenement";
  infos[1].proprioName = "A";
  infos[2].libelle = "Acte";
  infos[2].proprioName = "z";
  KLibRequeteMedia::SortInfosLiensMedia(infos, eTriUtilisationsMediaLibelle, true);
  EXPECT_EQ(infos[0].libelle, "Acte");
  EXPECT_EQ(infos[1].proprioName, "A");  // equal labels: by owner text
  EXPECT_EQ(infos[2].proprioName, "b");
  KLibRequeteMedia::SortInfosLiensMedia(infos, eTriUtilisationsMediaProprietaire, false);
  EXPECT_EQ(infos[0].proprioName, "z");
  EXPECT_EQ(infos[2].proprioName, "A");
}

TEST_F(KLibRequeteMediaUsagesTest, ReplacingKeepsTheReplacingMediasLinks) {
  const int replaced = AddMedia("old.jpg");
  const int replacing = AddMedia("new.jpg");
  const int shared = AddPerson();
  const int other = AddPerson();
  const int citationIndividu = AddRow("LiensSourceIndividu");
  // An event citation with the same numeric id as the person citation: another kind of owner.
  Exec("INSERT INTO LiensSourceEvenement ( CodeID ) VALUES ( " + std::to_string(citationIndividu) + " )");
  AddLink("LiensMediaIndividu", "XrefIndividu", replaced, shared, 4, true);
  AddLink("LiensMediaIndividu", "XrefIndividu", replacing, shared, 1);
  const int moved = AddLink("LiensMediaIndividu", "XrefIndividu", replaced, other, 7, true);
  AddLink("LiensMediaLiensSourceIndividu", "XrefSourceIndividu", replaced, citationIndividu);
  AddLink("LiensMediaLiensSourceEvenement", "XrefSourceEvenement", replacing, citationIndividu);
  Exec("INSERT INTO MediasCadres ( XrefMediaOrigine, XrefMediaNewMedia ) VALUES ( " + std::to_string(replaced) + ", 0 )");
  // Labels: one on both media, one on the replaced media only.
  Exec("INSERT INTO Etiquettes ( CodeID, Titre ) VALUES ( 1, 'both' ), ( 2, 'moved' )");
  Exec("INSERT INTO LiensEtiquetteMedia ( XrefEtiquette, XrefMedia ) VALUES ( 1, " + std::to_string(replaced) +
       " ), ( 1, " + std::to_string(replacing) + " ), ( 2, " + std::to_string(replaced) + " )");
  KLibRequeteMedia requete(Db(), false);
  ASSERT_TRUE(requete.ReplaceMedia(replaced, replacing));
  // Both labels now on the replacing media, once each.
  EXPECT_EQ(Int("SELECT count(*) FROM LiensEtiquetteMedia"), 2);
  EXPECT_EQ(Int("SELECT count(DISTINCT XrefEtiquette) FROM LiensEtiquetteMedia WHERE XrefMedia = " +
                std::to_string(replacing)),
            2);
  EXPECT_FALSE(requete.MediaExists(replaced));
  EXPECT_EQ(LinksOf(replacing), (std::vector<std::pair<std::string, int>>{
                                    {"LiensMediaIndividu", shared},
                                    {"LiensMediaIndividu", other},
                                    {"LiensMediaLiensSourceEvenement", citationIndividu},
                                    {"LiensMediaLiensSourceIndividu", citationIndividu}}));
  // The moved link keeps its order and mark; the replacing media's own link is unchanged.
  EXPECT_EQ(Int("SELECT Ordre FROM LiensMediaIndividu WHERE CodeID = " + std::to_string(moved)), 7);
  EXPECT_EQ(Int("SELECT MediaPrincipal FROM LiensMediaIndividu WHERE CodeID = " + std::to_string(moved)), 1);
  EXPECT_EQ(Int("SELECT Ordre FROM LiensMediaIndividu WHERE XrefIndividu = " + std::to_string(shared)), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM MediasCadres"), 0);  // the frames of the replaced media go
}

TEST_F(KLibRequeteMediaUsagesTest, RelinkingLetsTheSourceLinksWin) {
  const int source = AddMedia("s.jpg");
  const int target = AddMedia("t.jpg");
  const int shared = AddPerson();
  const int other = AddPerson();
  const int xrefUnion = AddUnion(shared, other);
  const int sourceLink = AddLink("LiensMediaIndividu", "XrefIndividu", source, shared, 3);
  AddLink("LiensMediaIndividu", "XrefIndividu", target, shared, 9);
  AddLink("LiensMediaUnion", "XrefUnion", source, xrefUnion);
  AddLink("LiensMediaUnion", "XrefUnion", target, xrefUnion);  // unique per media and union
  AddLink("LiensMediaIndividu", "XrefIndividu", source, other);
  KLibRequeteMedia requete(Db(), false);
  ASSERT_TRUE(requete.RelinkMedia(source, target));
  EXPECT_TRUE(LinksOf(source).empty());
  EXPECT_EQ(LinksOf(target), (std::vector<std::pair<std::string, int>>{
                                 {"LiensMediaIndividu", shared}, {"LiensMediaIndividu", other},
                                 {"LiensMediaUnion", xrefUnion}}));
  EXPECT_EQ(Int("SELECT XrefMedia FROM LiensMediaIndividu WHERE CodeID = " + std::to_string(sourceLink)), target);
  EXPECT_TRUE(requete.MediaExists(source));  // the caller deletes it when it wants to
}

TEST_F(KLibRequeteMediaUsagesTest, EqualOrMissingMediaAreRefused) {
  const int media = AddMedia("a.jpg");
  const int person = AddPerson();
  AddLink("LiensMediaIndividu", "XrefIndividu", media, person);
  KLibRequeteMedia requete(Db(), false);
  EXPECT_FALSE(requete.ReplaceMedia(media, media));
  EXPECT_FALSE(requete.RelinkMedia(media, media));
  EXPECT_FALSE(requete.ReplaceMedia(0, media));
  EXPECT_FALSE(requete.RelinkMedia(media, 0));
  EXPECT_EQ(requete.CountLiens(media), 1);
  EXPECT_TRUE(requete.MediaExists(media));
  for (int code : {-1, 10}) EXPECT_EQ(requete.NewRequeteLienMedia(code), nullptr) << code;
  for (int code = 0; code < 10; ++code) {
    std::unique_ptr<KLibRequeteLienMedia> query(requete.NewRequeteLienMedia(code));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->GetTableName(), KLibRequeteMedia::GetTablesLiensMedia()[static_cast<size_t>(code)]);
  }
}
