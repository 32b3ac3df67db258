// The parent-link query: link rows saved and loaded, deleting a link with the update of the
// child's main parents, the kinds and wordings given to a parent, the biological parents of a
// child, the kind lists and the completion of wordings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibFamilyTestSupport.h"
#include "model/KLibCoupleParents.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "session/KLibSession.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KLibRequeteCoupleParentsTest : public KLibFamilyFileTest {
 protected:
  std::string LinkText(int lien, const std::string& column) {
    return Text("SELECT ifnull(" + column + ", 'NULL') FROM LiensIndividuParents WHERE CodeID = " +
                std::to_string(lien));
  }
  std::string Label(const char* key) { return mTestSession.GetSession()->GetLocalizedString(key); }
};

TEST_F(KLibRequeteCoupleParentsTest, SaveAndLoadKeepEveryField) {
  const int child = AddPerson('m');
  const int couple = AddUnion(AddPerson('m'), AddPerson('f'));
  KLibCoupleParents lien(Db(), 0);
  lien.SetXrefIndividu(child);
  lien.SetXrefUnionParents(couple);
  lien.SetTypePere(eParentAutre);
  lien.SetSurchargePere("Père d'accueil ''x''");
  lien.SetTypeMere(eParentAdoptif);
  KLibRequeteCoupleParents requete(Db(), false);
  ASSERT_TRUE(requete.Save(&lien));
  ASSERT_GT(lien.GetCodeId(), 0);

  KLibCoupleParents back(Db(), lien.GetCodeId());
  EXPECT_EQ(back.GetXrefIndividu(), child);
  EXPECT_EQ(back.GetXrefUnionParents(), couple);
  EXPECT_EQ(back.GetTypePere(), eParentAutre);
  EXPECT_EQ(back.GetSurchargePere(), "Père d'accueil ''x''");
  EXPECT_EQ(back.GetTypeMere(), eParentAdoptif);
  EXPECT_EQ(back.GetSurchargeMere(), "");
  EXPECT_FALSE(back.GetDateCreation().empty());

  back.SetTypeMere(eParentBiologique);
  back.SetXrefUnionParents(0);
  ASSERT_TRUE(requete.Save(&back));  // the row of the CodeID is updated
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividuParents"), 1);
  EXPECT_EQ(LinkText(lien.GetCodeId(), "XrefUnionParents"), "NULL");
  EXPECT_EQ(LinkText(lien.GetCodeId(), "TypeMere"), "0");
}

TEST_F(KLibRequeteCoupleParentsTest, DeleteUpdatesTheChildsMainParents) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  const int adoptiveMother = AddPerson('f');
  const int birth = AddUnion(father, mother);
  const int adoption = AddUnion(0, adoptiveMother);
  const int child = AddPerson('m');
  const int mainLink = SetMainParents(child, birth);
  const int adoptionLink = AddLien(child, adoption, 0, 1);
  KLibRequeteCoupleParents requete(Db(), false);

  // A link that is not the main one: the parents stay.
  const int other = AddLien(child, AddUnion(AddPerson('m'), 0));
  ASSERT_TRUE(requete.Delete(other, child));
  EXPECT_THAT(Parents(child), ElementsAre(father, mother, birth));

  // The main link: the first remaining link becomes the main parents.
  ASSERT_TRUE(requete.Delete(mainLink, child));
  EXPECT_THAT(Parents(child), ElementsAre(0, adoptiveMother, adoption));

  // Without a person nothing is touched, even for the last link.
  const int sibling = AddPerson('f');
  SetMainParents(sibling, adoption);
  const int siblingLink = Int("SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = " + std::to_string(sibling));
  ASSERT_TRUE(requete.Delete(siblingLink, 0));
  EXPECT_THAT(Parents(sibling), ElementsAre(0, adoptiveMother, adoption));

  // The only link left: the main parents are cleared.
  ASSERT_TRUE(requete.Delete(adoptionLink, child));
  EXPECT_THAT(Parents(child), ElementsAre(0, 0, 0));
  EXPECT_THAT(LiensUnions(child), IsEmpty());
}

TEST_F(KLibRequeteCoupleParentsTest, LinksOfAPersonMainFirst) {
  const int child = AddPerson('m');
  const int first = AddLien(child, AddUnion(AddPerson('m'), 0));
  const int main = SetMainParents(child, AddUnion(AddPerson('m'), AddPerson('f')));
  KLibRequeteCoupleParents requete(Db(), false);
  std::vector<int> out = {77};
  requete.GetLiensOfIndividu(out, child, true);
  EXPECT_THAT(out, ElementsAre(main, first));
  requete.GetLiensOfIndividu(out, child, false);
  EXPECT_THAT(out, ElementsAre(first, main));
  EXPECT_TRUE(requete.HasMultipleParents(child));
  EXPECT_EQ(requete.GetLien(child, Parents(child)[2]), main);
  EXPECT_EQ(requete.GetLien(child, 9999), 0);
  const int alone = AddPerson('f');
  AddLien(alone, AddUnion(0, AddPerson('f')));
  EXPECT_FALSE(requete.HasMultipleParents(alone));
}

TEST_F(KLibRequeteCoupleParentsTest, SetTypeParentGivesEachSideOfTheParentTheKind) {
  const int parent = AddPerson('?');
  const int child = AddPerson('m');
  const int asHusband = AddLien(child, AddUnion(parent, AddPerson('f')));
  const int asWife = AddLien(child, AddUnion(AddPerson('m'), parent));
  const int unrelated = AddLien(AddPerson('f'), AddUnion(parent, 0));
  KLibRequeteCoupleParents requete(Db(), false);

  requete.SetTypeParent(child, parent, eParentAutre, "  parrain d'usage  ");
  EXPECT_EQ(LinkText(asHusband, "TypePere"), "2");
  EXPECT_EQ(LinkText(asHusband, "SurchargePere"), "parrain d'usage");
  EXPECT_EQ(LinkText(asHusband, "TypeMere"), "0");
  EXPECT_EQ(LinkText(asWife, "TypeMere"), "2");
  EXPECT_EQ(LinkText(asWife, "SurchargeMere"), "parrain d'usage");
  EXPECT_EQ(LinkText(asWife, "TypePere"), "0");
  EXPECT_EQ(LinkText(unrelated, "TypePere"), "0");

  requete.SetTypeParent(child, parent, eParentAdoptif, "ignored");
  EXPECT_EQ(LinkText(asHusband, "TypePere"), "1");
  EXPECT_EQ(LinkText(asHusband, "SurchargePere"), "");
}

TEST_F(KLibRequeteCoupleParentsTest, KindAlreadyGivenToAParent) {
  const int parent = AddPerson('m');
  const int child = AddPerson('f');
  KLibRequeteCoupleParents requete(Db(), false);
  KLibTypeParentEntry none = requete.GetTypeSurchargeParent(child, parent, 0);
  EXPECT_EQ(none.first, eParentTypeAucun);
  EXPECT_EQ(none.second, "");

  const int adoptive = AddLien(child, AddUnion(parent, 0), 1, 0, "kept only for kind 2");
  KLibTypeParentEntry found = requete.GetTypeSurchargeParent(child, parent, 0);
  EXPECT_EQ(found.first, eParentAdoptif);
  EXPECT_EQ(found.second, "");
  EXPECT_EQ(requete.GetTypeSurchargeParent(child, parent, adoptive).first, eParentTypeAucun);

  AddLien(child, AddUnion(AddPerson('m'), parent), 0, 2, "", "Tuteur");
  Exec("DELETE FROM LiensIndividuParents WHERE CodeID = " + std::to_string(adoptive));
  found = requete.GetTypeSurchargeParent(child, parent, 0);
  EXPECT_EQ(found.first, eParentAutre);
  EXPECT_EQ(found.second, "Tuteur");
}

TEST_F(KLibRequeteCoupleParentsTest, BiologicalParents) {
  const int father = AddPerson('m');
  const int adoptiveFather = AddPerson('m');
  const int child = AddPerson('f');
  KLibRequeteCoupleParents requete(Db(), false);
  AddLien(child, AddUnion(adoptiveFather, 0), 1, 0);
  EXPECT_EQ(requete.GetParentBiologique(child, true), 0);
  EXPECT_FALSE(requete.HasParentBiologique(child, true));
  AddLien(child, AddUnion(father, 0), 0, 0);
  EXPECT_EQ(requete.GetParentBiologique(child, true), father);
  EXPECT_TRUE(requete.HasParentBiologique(child, true));
  EXPECT_FALSE(requete.HasParentBiologique(child, false));  // no wife in these unions
}

TEST_F(KLibRequeteCoupleParentsTest, KindListsAndWordings) {
  const int child = AddPerson('m');
  AddLien(child, AddUnion(AddPerson('m'), AddPerson('f')), 2, 2, "Éducateur", "Marraine");
  AddLien(child, AddUnion(AddPerson('m'), AddPerson('f')), 2, 2, "Marraine", "Ange gardien");
  AddLien(child, AddUnion(AddPerson('m'), AddPerson('f')), 1, 0, "not a wording of kind 2", "");
  KLibRequeteCoupleParents requete(Db(), false);
  std::vector<KLibTypeParentEntry> types;
  std::vector<KLibTypeParentEntry> surcharges;

  requete.GetTypesParent(types, surcharges, '?');
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].second, Label("KVLOC_PARENTS_PARENT_BIOLOGIQUE"));
  EXPECT_EQ(types[1].second, Label("KVLOC_PARENTS_PARENT_ADOPTIF"));
  EXPECT_EQ(types[2].second, Label("KVLOC_PARENTS_PARENT_AUTRE"));
  std::vector<std::string> texts;
  for (const auto& entry : surcharges) {
    EXPECT_EQ(entry.first, eParentAutre);
    texts.push_back(entry.second);
  }
  EXPECT_THAT(texts, ElementsAre("Ange gardien", "Éducateur", "Marraine"));

  requete.GetTypesParent(types, surcharges, 'f');
  EXPECT_EQ(types[1].second, Label("KVLOC_PARENTS_MERE_ADOPTIVE"));
  ASSERT_EQ(surcharges.size(), 2u);
  EXPECT_EQ(surcharges[0].second, "Ange gardien");
  requete.GetTypesParent(types, surcharges, 'm');
  EXPECT_EQ(types[0].second, Label("KVLOC_PARENTS_PERE_BIOLOGIQUE"));
  ASSERT_EQ(surcharges.size(), 2u);
  EXPECT_EQ(surcharges[0].second, "Éducateur");
}

TEST_F(KLibRequeteCoupleParentsTest, CompletionOfWordings) {
  const int child = AddPerson('m');
  AddLien(child, AddUnion(AddPerson('m'), AddPerson('f')), 2, 2, "Parrain", "Par 100% choix");
  AddLien(child, AddUnion(AddPerson('m'), AddPerson('f')), 2, 2, "Parâtre", "Parrain");
  KLibRequeteCoupleParents requete(Db(), false);
  std::vector<std::string> meme;
  std::vector<std::string> autre;
  requete.FindSurcharges(meme, autre, "par", true, 0);
  EXPECT_THAT(meme, ElementsAre("Parâtre", "Parrain"));
  EXPECT_THAT(autre, ElementsAre("Par 100% choix", "Parrain"));
  requete.FindSurcharges(meme, autre, "PAR 100%", false, 0);  // "%" is an ordinary character
  EXPECT_THAT(meme, ElementsAre("Par 100% choix"));
  EXPECT_THAT(autre, IsEmpty());
  requete.FindSurcharges(meme, autre, "par", true, 1);
  EXPECT_THAT(meme, ElementsAre("Parâtre"));
  EXPECT_EQ(autre.size(), 1u);
}
