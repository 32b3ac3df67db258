// The parent couple record: its parents' union, the kinds kept only for the sides that have a
// spouse, and the labels of the parent kinds by the parent's sex.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../queries/KLibFamilyTestSupport.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "session/KLibSession.h"

class KLibCoupleParentsTest : public KLibFamilyFileTest {
 protected:
  std::string Label(const char* key) { return mTestSession.GetSession()->GetLocalizedString(key); }
};

TEST_F(KLibCoupleParentsTest, LabelsFollowTheKindAndTheParentsSex) {
  struct Case {
    int type;
    int sexe;
    const char* key;
  };
  const Case cases[] = {
      {0, 'm', "KVLOC_PARENTS_PERE_BIOLOGIQUE"}, {0, 'f', "KVLOC_PARENTS_MERE_BIOLOGIQUE"},
      {0, '?', "KVLOC_PARENTS_PARENT_BIOLOGIQUE"}, {1, 'm', "KVLOC_PARENTS_PERE_ADOPTIF"},
      {1, 'f', "KVLOC_PARENTS_MERE_ADOPTIVE"},   {1, 0, "KVLOC_PARENTS_PARENT_ADOPTIF"},
      {2, 'm', "KVLOC_PARENTS_AUTRE_PERE"},      {2, 'f', "KVLOC_PARENTS_AUTRE_MERE"},
      {2, '?', "KVLOC_PARENTS_PARENT_AUTRE"},    {7, 'f', "KVLOC_PARENTS_MERE_BIOLOGIQUE"},
      {-1, 'm', "KVLOC_PARENTS_PERE_BIOLOGIQUE"},
  };
  for (const Case& c : cases) {
    const std::string label = KLibCoupleParents::StrTypeParent(mTestSession.GetSession(), c.type, c.sexe);
    EXPECT_EQ(label, Label(c.key)) << c.type << " " << c.sexe;
    EXPECT_NE(label.substr(0, 3), "xxx") << c.key;
  }
}

TEST_F(KLibCoupleParentsTest, StrPereAndStrMere) {
  const int woman = AddPerson('f');
  const int man = AddPerson('m');
  const int child = AddPerson('m');
  KLibCoupleParents couple(Db(), AddLien(child, AddUnion(woman, man), 1, 2, "", "Tuteur"));
  // The label follows the sex of the spouse, not its place in the union.
  EXPECT_EQ(couple.StrPere(), Label("KVLOC_PARENTS_MERE_ADOPTIVE"));
  EXPECT_EQ(couple.StrMere(), "Tuteur");

  KLibCoupleParents motherOnly(Db(), AddLien(child, AddUnion(0, woman), 2, 0, "Beau-père", ""));
  EXPECT_EQ(motherOnly.StrPere(), "Beau-père");  // the wording even without a first spouse
  motherOnly.SetSurchargePere("");
  EXPECT_EQ(motherOnly.StrPere(), "");
  EXPECT_EQ(motherOnly.StrMere(), Label("KVLOC_PARENTS_MERE_BIOLOGIQUE"));
  EXPECT_EQ(motherOnly.GetXrefPremierParent(), woman);

  KLibCoupleParents nobody(Db(), AddLien(child, AddUnion(0, 0)));
  EXPECT_EQ(nobody.GetXrefPremierParent(), 0);
}

TEST_F(KLibCoupleParentsTest, SaveDropsTheKindOfASideWithoutSpouse) {
  const int mother = AddPerson('f');
  const int child = AddPerson('m');
  KLibCoupleParents couple(Db(), 0);
  couple.SetXrefIndividu(child);
  couple.SetXrefUnionParents(AddUnion(0, mother));
  couple.SetTypePere(eParentAutre);
  couple.SetSurchargePere("Oncle");
  couple.SetTypeMere(eParentAutre);
  couple.SetSurchargeMere("Marraine");
  ASSERT_TRUE(couple.Save());
  KLibCoupleParents back(Db(), couple.GetCodeId());
  EXPECT_EQ(back.GetTypePere(), eParentBiologique);
  EXPECT_EQ(back.GetSurchargePere(), "");
  EXPECT_EQ(back.GetTypeMere(), eParentAutre);
  EXPECT_EQ(back.GetSurchargeMere(), "Marraine");
}

TEST_F(KLibCoupleParentsTest, ParentsUnionFollowsItsIdentifier) {
  const int first = AddUnion(AddPerson('m'), 0);
  const int second = AddUnion(0, AddPerson('f'));
  KLibCoupleParents couple(Db(), AddLien(AddPerson('m'), first));
  EXPECT_EQ(couple.GetUnionParents()->GetCodeId(), first);
  couple.SetXrefUnionParents(second);
  EXPECT_EQ(couple.GetUnionParents()->GetCodeId(), second);

  KLibCoupleParents missing(Db(), 5555);
  EXPECT_EQ(missing.GetCodeId(), 5555);
  EXPECT_EQ(missing.GetXrefIndividu(), 0);
  EXPECT_EQ(missing.GetUnionParents()->GetCodeId(), 0);  // an empty union for id 0
}

TEST_F(KLibCoupleParentsTest, ParentsTextNamesBothSidesAndTheirKinds) {
  const int man = AddPerson('m', "Louis");
  const int woman = AddPerson('f', "Marie");
  const int child = AddPerson('m');
  const std::string his = KLibIndividu(Db(), man).StrNomPrenoms();
  const std::string hers = KLibIndividu(Db(), woman).StrNomPrenoms();
  ASSERT_NE(his.find("Louis"), std::string::npos);
  ASSERT_NE(his, hers);

  KLibCoupleParents biological(Db(), AddLien(child, AddUnion(man, woman)));
  EXPECT_EQ(biological.StrParents(), his + " & " + hers);
  KLibCoupleParents adoptiveMother(Db(), AddLien(child, AddUnion(man, woman), 0, 1));
  EXPECT_EQ(adoptiveMother.StrParents(), his + " & " + hers + " (" + Label("KVLOC_PARENTS_MERE_ADOPTIVE") + ")");
  KLibCoupleParents tutor(Db(), AddLien(child, AddUnion(man, 0), 2, 0, "Tuteur", ""));
  EXPECT_EQ(tutor.StrParents(), his + " (Tuteur)");
  KLibCoupleParents motherOnly(Db(), AddLien(child, AddUnion(0, woman)));
  EXPECT_EQ(motherOnly.StrParents(), hers);
  KLibCoupleParents nobody(Db(), AddLien(child, AddUnion(0, 0)));
  EXPECT_EQ(nobody.StrParents(), "");
}
