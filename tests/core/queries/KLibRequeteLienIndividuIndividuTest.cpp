// The person-to-person links: storage, the lists of a person from either end and between two
// persons, the relation menu, the titles, and the links that go with a deleted person.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienExterne.h"
#include "model/KLibLienIndividuIndividu.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLienIndividuIndividu.h"

class KLibRequeteLienIndividuIndividuTest : public KLibEvenementFileTest {
 protected:
  int SavedLink(int origine, int destination, EKLibTypeLienIndiIndi type, const std::string& titre = "") {
    KLibLienIndividuIndividu lien(Db(), 0);
    lien.SetXrefOrigine(origine);
    lien.SetXrefIndiDestination(destination);
    lien.SetTypeLienIndividu(type);
    lien.SetTitre(titre);
    EXPECT_TRUE(lien.Save());
    return lien.GetCodeId();
  }
  std::vector<int> Ids(void (KLibRequeteLienIndividuIndividu::*list)(std::vector<int>&, int), int person) {
    std::vector<int> out = {-1};
    KLibRequeteLienIndividuIndividu requete(Db(), false);
    (requete.*list)(out, person);
    std::sort(out.begin(), out.end());  // the table's order
    return out;
  }
};

TEST_F(KLibRequeteLienIndividuIndividuTest, LinkRoundTripsAndKeepsItsTitleForOtherOnly) {
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  KLibLienIndividuIndividu lien(Db(), 0);
  EXPECT_EQ(lien.GetTypeLienIndividu(), kLienIndiAucun);
  lien.SetXrefOrigine(a);
  lien.SetXrefIndiDestination(b);
  lien.SetTypeLienIndividu(kLienIndiFrere);
  lien.SetTitre("Demi-frère");
  lien.SetCommentaire("d'après l'acte");
  ASSERT_TRUE(lien.Save());
  EXPECT_EQ(lien.GetTitre(), "");  // not type 15
  const int codeId = lien.GetCodeId();

  KLibLienIndividuIndividu loaded(Db(), codeId);
  EXPECT_EQ(loaded.GetXrefOrigine(), a);
  EXPECT_EQ(loaded.GetXrefIndiDestination(), b);
  EXPECT_EQ(loaded.GetTypeLienIndividu(), kLienIndiFrere);
  EXPECT_EQ(loaded.GetCommentaire(), "d'après l'acte");
  EXPECT_EQ(loaded.GetTitre(), "");
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  loaded.SetTypeLienIndividu(kLienIndiAutre);
  loaded.SetTitre("Voisin");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(KLibLienIndividuIndividu(Db(), codeId).GetTitre(), "Voisin");
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 1);

  // A person id of 0 is stored as NULL and read back as 0.
  KLibLienIndividuIndividu loose(Db(), 0);
  loose.SetXrefOrigine(a);
  ASSERT_TRUE(loose.Save());
  EXPECT_EQ(Int("SELECT XrefIndividuDest IS NULL FROM LienIndividuIndividu WHERE CodeID = " +
                std::to_string(loose.GetCodeId())),
            1);
  EXPECT_EQ(KLibLienIndividuIndividu(Db(), loose.GetCodeId()).GetXrefIndiDestination(), 0);

  // A missing row leaves the cleared link.
  const KLibLienIndividuIndividu missing(Db(), 999);
  EXPECT_EQ(missing.GetCodeId(), 999);
  EXPECT_EQ(missing.GetTypeLienIndividu(), kLienIndiAucun);
  EXPECT_EQ(missing.GetXrefOrigine(), 0);
}

TEST_F(KLibRequeteLienIndividuIndividuTest, LinksAreFoundFromBothEnds) {
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  const int c = AddPerson('f');
  const int ab = SavedLink(a, b, kLienIndiCousin);
  const int ca = SavedLink(c, a, kLienIndiAmi);
  using Q = KLibRequeteLienIndividuIndividu;
  EXPECT_EQ(Ids(&Q::GetLiensOfIndividu, a), (std::vector<int>{ab, ca}));
  EXPECT_EQ(Ids(&Q::GetLiensOfIndividu, b), (std::vector<int>{ab}));
  EXPECT_EQ(Ids(&Q::GetLiensOfOrigine, a), (std::vector<int>{ab}));
  EXPECT_EQ(Ids(&Q::GetLiensOfOrigine, b), (std::vector<int>{}));
  EXPECT_EQ(Ids(&Q::GetLiensOfDestination, b), (std::vector<int>{ab}));
  EXPECT_EQ(Ids(&Q::GetLiensOfDestination, a), (std::vector<int>{ca}));

  KLibRequeteLienIndividuIndividu requete(Db(), false);
  std::vector<int> out;
  requete.GetLiensBetween(out, a, b);
  EXPECT_EQ(out, (std::vector<int>{ab}));
  requete.GetLiensBetween(out, b, a);
  EXPECT_EQ(out, (std::vector<int>{ab}));
  requete.GetLiensBetween(out, b, c);
  EXPECT_TRUE(out.empty());
  requete.GetAllLiens(out);
  EXPECT_THAT(out, ::testing::UnorderedElementsAre(ab, ca));

  // FindLien looks in the link's own direction only.
  KLibLienIndividuIndividu probe(Db(), 0);
  probe.SetXrefOrigine(a);
  probe.SetXrefIndiDestination(b);
  EXPECT_EQ(requete.FindLien(probe), ab);
  probe.SwapIndis();
  EXPECT_EQ(requete.FindLien(probe), 0);

  // The other end of the link, seen from each person.
  const KLibLienIndividuIndividu lien(Db(), ab);
  EXPECT_EQ(lien.GetXrefIndiLie(a), b);
  EXPECT_EQ(lien.GetXrefIndiLie(b), a);
  EXPECT_EQ(lien.GetXrefIndiLie(c), 0);
  EXPECT_TRUE(lien.IsXrefOrigine(a));
  EXPECT_FALSE(lien.IsXrefOrigine(b));
}

TEST_F(KLibRequeteLienIndividuIndividuTest, SwapAndOtherEnd) {
  KLibLienIndividuIndividu lien(Db(), 0);
  lien.SetXrefOrigine(3);
  lien.SetXrefIndiDestination(8);
  lien.SwapIndis();
  EXPECT_EQ(lien.GetXrefOrigine(), 8);
  EXPECT_EQ(lien.GetXrefIndiDestination(), 3);
  lien.SwapIndis();
  EXPECT_EQ(lien.GetXrefOrigine(), 3);
  EXPECT_EQ(lien.GetXrefIndiDestination(), 8);
  // A link from a person to itself gives that person.
  lien.SetXrefIndiDestination(3);
  EXPECT_EQ(lien.GetXrefIndiLie(3), 3);
}

TEST_F(KLibRequeteLienIndividuIndividuTest, DeletingAPersonOrALinkLeavesNoDanglingLink) {
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  const int c = AddPerson('m');
  SavedLink(a, b, kLienIndiAmi);
  SavedLink(c, a, kLienIndiTuteur);
  const int bc = SavedLink(b, c, kLienIndiCousin);
  ASSERT_TRUE(KLibRequeteIndividu(Db(), false).Delete(a));
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 1);
  EXPECT_EQ(Int("SELECT CodeID FROM LienIndividuIndividu"), bc);

  KLibRequeteLienIndividuIndividu requete(Db(), false);
  EXPECT_TRUE(requete.Delete(bc));
  EXPECT_EQ(Int("SELECT count(*) FROM LienIndividuIndividu"), 0);
  EXPECT_TRUE(requete.Delete(bc));  // no row: nothing changes
}

TEST_F(KLibRequeteLienIndividuIndividuTest, RelationMenuAndTitles) {
  KLibRequeteLienIndividuIndividu requete(Db(), false);
  const int a = AddPerson('m');
  const int b = AddPerson('f');
  SavedLink(a, b, kLienIndiAutre, "Voisin");
  SavedLink(b, a, kLienIndiAutre, "Voisin");
  SavedLink(a, b, kLienIndiAutre, "Élève");
  // A title stored under another type (as imported) is listed once per type.
  Exec("INSERT INTO LienIndividuIndividu ( XrefIndividuOrig, XrefIndividuDest, TypeLienIndividu, Titre ) VALUES ( " +
       std::to_string(a) + ", " + std::to_string(b) + ", 2, 'Voisin' )");

  std::vector<KLibRelationEntry> relations, titres;
  requete.GetRoles(relations, titres);
  ASSERT_EQ(relations.size(), 21u);
  const int order[] = {1, 8, 3, 9, 11, 4, 12, 6, 5, 19, 17, 16, 13, 19, 10, 14, 2, 18, 19, 7, 15};
  for (size_t i = 0; i < relations.size(); ++i) {
    EXPECT_EQ(relations[i].first, order[i]) << i;
    if (order[i] == 19)
      EXPECT_EQ(relations[i].second, "") << i;
    else
      EXPECT_EQ(relations[i].second, KLibLienIndividuIndividu::StrRole(Session(), order[i])) << i;
  }
  EXPECT_EQ(relations[0].second, "Ancestor");
  EXPECT_EQ(relations[20].second, "Other link");
  // Ordered by title as stored; the two "Voisin" entries in either order.
  ASSERT_EQ(titres.size(), 3u);
  EXPECT_THAT(std::vector<KLibRelationEntry>(titres.begin(), titres.begin() + 2),
              ::testing::UnorderedElementsAre(KLibRelationEntry{kLienIndiAmi, "Voisin"},
                                              KLibRelationEntry{kLienIndiAutre, "Voisin"}));
  EXPECT_EQ(titres[2], (KLibRelationEntry{kLienIndiAutre, "Élève"}));

  std::vector<std::string> found;
  requete.FindTitres(found, "eLe", 0);
  EXPECT_EQ(found, (std::vector<std::string>{"Élève"}));
  requete.FindTitres(found, "", 0);
  EXPECT_EQ(found, (std::vector<std::string>{"Élève", "Voisin"}));
  requete.FindTitres(found, "", 1);
  EXPECT_EQ(found, (std::vector<std::string>{"Élève"}));
  requete.FindTitres(found, "x", -3);
  EXPECT_TRUE(found.empty());
}

TEST_F(KLibRequeteLienIndividuIndividuTest, RoleLabels) {
  EXPECT_EQ(KLibLienIndividuIndividu::StrRole(Session(), 1), Loc("KVLOC_EVT_MENU_ROLE_AIEUL"));
  EXPECT_EQ(KLibLienIndividuIndividu::StrRole(Session(), 9), Loc("KVLOC_EVT_MENU_ROLE_JUMEAU"));
  EXPECT_EQ(KLibLienIndividuIndividu::StrRole(Session(), 18), "Employer");
  for (int type : {0, 19, -1, 65535}) EXPECT_EQ(KLibLienIndividuIndividu::StrRole(Session(), type), "") << type;

  KLibLienIndividuIndividu lien(Db(), 0);
  EXPECT_EQ(lien.StrRoleLien(), "");  // cleared: type 65535
  lien.SetTypeLienIndividu(kLienIndiParentAdoptif);
  EXPECT_EQ(lien.StrRoleLien(), "Adoptive parent");
}

// The label of a link names the role of the person asked for, in that person's gender and in
// the sense of the end the person stands at; a title of its own wins.
TEST_F(KLibRequeteLienIndividuIndividuTest, LinkLabelsNameTheRoleOfEachEnd) {
  const int man = AddPerson('m');
  const int woman = AddPerson('f');
  const int third = AddPerson('m');
  struct Case {
    EKLibTypeLienIndiIndi type;
    int person;
    bool atDestination;
    const char* key;
  };
  const Case cases[] = {
      {kLienIndiAieul, woman, true, "KVLOC_LIEN_TYPE_AIEUL_SENS2_FEM"},
      {kLienIndiAieul, man, true, "KVLOC_LIEN_TYPE_AIEUL_SENS2_MASC"},
      {kLienIndiAieul, woman, false, "KVLOC_LIEN_TYPE_AIEUL_SENS1_FEM"},
      {kLienIndiAieul, man, false, "KVLOC_LIEN_TYPE_AIEUL_SENS1_MASC"},
      {kLienIndiFrere, woman, true, "KVLOC_LIEN_TYPE_FRERE_SENS2_FEM"},
      {kLienIndiFrere, man, false, "KVLOC_LIEN_TYPE_FRERE_SENS1_MASC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int link = c.atDestination ? SavedLink(third, c.person, c.type) : SavedLink(c.person, third, c.type);
    const KLibLienIndividuIndividu lien(Db(), link);
    EXPECT_EQ(lien.StrTypeLienIndi(KLibIndividu(Db(), c.person)), Loc(c.key));
    EXPECT_EQ(lien.StrTypeLienIndiWithIndiLieId(c.person), Loc(c.key));
  }
  // The wordings differ by sense and by gender, so the table above tells them apart.
  EXPECT_NE(Loc("KVLOC_LIEN_TYPE_AIEUL_SENS1_MASC"), Loc("KVLOC_LIEN_TYPE_AIEUL_SENS2_MASC"));
  EXPECT_NE(Loc("KVLOC_LIEN_TYPE_FRERE_SENS2_FEM"), Loc("KVLOC_LIEN_TYPE_FRERE_SENS2_MASC"));

  // A link of type "other" keeps its title and shows it from either end; another type loses
  // its title on save and shows the type's wording.
  const KLibLienIndividuIndividu autre(Db(), SavedLink(man, woman, kLienIndiAutre, "Voisin"));
  EXPECT_EQ(autre.StrTypeLienIndi(KLibIndividu(Db(), man)), "Voisin");
  EXPECT_EQ(autre.StrTypeLienIndiWithIndiLieId(woman), "Voisin");
  const KLibLienIndividuIndividu frere(Db(), SavedLink(man, woman, kLienIndiFrere, "Demi-soeur"));
  EXPECT_EQ(frere.StrTypeLienIndiWithIndiLieId(woman), Loc("KVLOC_LIEN_TYPE_FRERE_SENS2_FEM"));

  // A cleared link has no wording.
  const KLibLienIndividuIndividu cleared(Db(), 0);
  EXPECT_EQ(cleared.StrTypeLienIndi(KLibIndividu(Db(), woman)), "");
  EXPECT_EQ(cleared.StrLiensIndi1Indi2("A", "B", 'f', false), "A  B");
}

TEST_F(KLibRequeteLienIndividuIndividuTest, SentenceOfALinkBetweenTwoNames) {
  KLibLienIndividuIndividu lien(Db(), 0);
  lien.SetTypeLienIndividu(kLienIndiFrere);
  EXPECT_EQ(lien.StrLiensIndi1Indi2("Anne", "Paul", 'f', false),
            "Anne " + Loc("KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_FEM") + " Paul");
  EXPECT_EQ(lien.StrLiensIndi1Indi2("Paul", "Anne", 'm', false),
            "Paul " + Loc("KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_MASC") + " Anne");
  lien.SetTypeLienIndividu(kLienIndiAieul);
  EXPECT_EQ(lien.StrLiensIndi1Indi2("Paul", "Jean", '?', true),
            "Paul " + Loc("KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS2_MASC") + " Jean");
  EXPECT_EQ(lien.StrLiensIndi1Indi2("", "", 'm', false), " " + Loc("KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS1_MASC") + " ");
  EXPECT_NE(Loc("KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_FEM"), Loc("KVLOC_LIEN_TYPE_REDAC_FRERE_SENS1_MASC"));
  EXPECT_NE(Loc("KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS1_MASC"), Loc("KVLOC_LIEN_TYPE_REDAC_AIEUL_SENS2_MASC"));
}

TEST_F(KLibRequeteLienIndividuIndividuTest, DatesKeepTheirValueAcrossLoadAndSave) {
  KLibRequeteTestTimeZone zone("America/New_York");
  const int a = AddPerson('m');
  const int lien = SavedLink(a, AddPerson('f'), kLienIndiAmi);
  Exec("UPDATE LienIndividuIndividu SET DateCreation = '2020-07-15 08:30:00'");
  KLibLienIndividuIndividu loaded(Db(), lien);
  EXPECT_EQ(loaded.GetDateCreation(), "2020-07-15 04:30:00");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LienIndividuIndividu"), "2020-07-15 08:30:00");

  KLibLienExterne externe(Db(), 0);
  externe.SetXrefIndividu(a);
  ASSERT_TRUE(externe.Save());
  Exec("UPDATE LiensIndividusExternes SET DateCreation = '2020-07-15 08:30:00'");
  KLibLienExterne back(Db(), externe.GetCodeId());
  ASSERT_TRUE(back.Save());
  EXPECT_EQ(Text("SELECT DateCreation FROM LiensIndividusExternes"), "2020-07-15 08:30:00");
}
