// The family relations of the person record: unions in date and user order, partners, the
// single-parent union, children and other children, siblings, grandparents, ancestors in Sosa
// order, the grandparent tests, parent couples and the change of the main parents.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibFamilyTestSupport.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KLibIndividuFamilyTest : public KLibFamilyFileTest {
 protected:
  std::unique_ptr<KLibIndividu> Person(int codeId) { return std::make_unique<KLibIndividu>(Db(), codeId, false); }
  int Child(int xrefUnion, int sexe = 'm', double naissance = kFamilyTestSansNaissance) {
    const int child = AddPerson(sexe, "E", naissance);
    SetMainParents(child, xrefUnion);
    return child;
  }
};

TEST_F(KLibIndividuFamilyTest, UnionsInDateOrderWithTheUserOrderLaidOver) {
  const int person = AddPerson('m');
  const int u1900 = AddUnion(person, AddPerson('f'), 1900.0);
  const int u1890 = AddUnion(AddPerson('f'), person, 1890.0);
  const int undated = AddUnion(person, AddPerson('f'));
  const int single = AddUnion(person, 0, 1850.0);
  auto individu = Person(person);

  std::vector<int> ids = {1};
  individu->GetUnionsIds(ids, false, false, false);
  EXPECT_THAT(ids, ElementsAre(u1890, u1900, undated));
  individu->GetUnionsIds(ids, false, true, false);
  EXPECT_THAT(ids, ElementsAre(single, u1890, u1900, undated));
  EXPECT_EQ(individu->CountUnions(), 3);  // the single-partner union does not count
  EXPECT_TRUE(individu->HasUnions());

  SetOrdre("OrdreUnions", {undated});  // one stored place changes nothing
  individu->GetUnionsIds(ids, true, false, false);
  EXPECT_THAT(ids, ElementsAre(u1890, u1900, undated));
  EXPECT_FALSE(individu->IsUnionsSortedByUser());
  SetOrdre("OrdreUnions", {undated, u1900, u1890});
  individu->GetUnionsIds(ids, true, false, false);
  EXPECT_THAT(ids, ElementsAre(undated, u1900, u1890));
  EXPECT_TRUE(individu->IsUnionsSortedByUser());
  EXPECT_EQ(individu->GetNumeroUnion(u1890), 3);
  EXPECT_EQ(individu->GetNumeroUnion(single), -1);
  EXPECT_EQ(individu->GetNumeroUnion(9999), -1);

  std::vector<std::shared_ptr<KLibUnion>> unions;
  individu->GetUnions(unions, true, true);
  ASSERT_EQ(unions.size(), 4u);
  EXPECT_EQ(unions[0]->GetCodeId(), single);
}

TEST_F(KLibIndividuFamilyTest, PartnersAndConfidentialPartners) {
  const int person = AddPerson('f');
  const int first = AddPerson('m');
  const int secret = AddPerson('m');
  const int withFirst = AddUnion(first, person, 1900.0);
  AddUnion(secret, person, 1910.0);
  Exec("UPDATE Individus SET Confidentiel = 1 WHERE CodeID = " + std::to_string(secret));
  auto individu = Person(person);
  std::vector<int> conjoints;
  individu->GetXrefConjoints(conjoints);
  EXPECT_THAT(conjoints, ElementsAre(first, secret));
  std::vector<int> ids;
  individu->GetUnionsIds(ids, false, false, true);
  EXPECT_THAT(ids, ElementsAre(withFirst));
}

TEST_F(KLibIndividuFamilyTest, SingleParentUnionCountsOnlyWithAChild) {
  const int mother = AddPerson('f');
  const int single = AddUnion(0, mother);
  auto individu = Person(mother);
  EXPECT_EQ(individu->GetXrefUnionMonoParentale(), 0);
  EXPECT_FALSE(individu->HasUnionMonoParentale());
  EXPECT_EQ(individu->GetUnionMonoParentale(), nullptr);
  Child(single);
  EXPECT_EQ(individu->GetXrefUnionMonoParentale(), single);
  ASSERT_NE(individu->GetUnionMonoParentale(), nullptr);
  EXPECT_EQ(individu->GetUnionMonoParentale()->GetXrefEpouse(), mother);
  EXPECT_EQ(KLibIndividu(Db(), 0, false).GetXrefUnionMonoParentale(), 0);
}

TEST_F(KLibIndividuFamilyTest, ChildrenClearTheWithoutPosterityFlagInMemory) {
  const int father = AddPerson('m');
  const int couple = AddUnion(father, AddPerson('f'));
  const int late = Child(couple, 'f', 1900.0);
  const int early = Child(couple, 'm', 1890.0);
  const int adoptive = AddUnion(father, AddPerson('f'));
  const int adopted = AddPerson('f');
  SetMainParents(adopted, AddUnion(AddPerson('m'), AddPerson('f')));
  AddLien(adopted, adoptive, 1, 1);
  Exec("UPDATE Individus SET SansPosterite = 1 WHERE CodeID = " + std::to_string(father));

  auto individu = Person(father);
  EXPECT_TRUE(individu->GetSansPosterite());
  std::vector<int> ids;
  individu->GetXrefEnfants(ids, false);
  EXPECT_THAT(ids, ElementsAre(early, late));
  EXPECT_FALSE(individu->GetSansPosterite());
  EXPECT_EQ(Int("SELECT SansPosterite FROM Individus WHERE CodeID = " + std::to_string(father)), 1);

  individu->GetXrefAutresEnfants(ids);
  EXPECT_THAT(ids, ElementsAre(adopted));
  EXPECT_EQ(individu->CountEnfants(), 3);
  EXPECT_TRUE(individu->HasEnfants());
  EXPECT_TRUE(individu->IsPere());
  EXPECT_FALSE(individu->IsMere());

  SetOrdre("OrdreEnfants", {late, early});
  EXPECT_TRUE(individu->IsEnfantsSortedByUser());
  std::vector<std::shared_ptr<KLibIndividu>> enfants;
  individu->GetEnfants(enfants, true);
  ASSERT_EQ(enfants.size(), 2u);
  EXPECT_EQ(enfants[0]->GetCodeId(), late);

  auto childless = Person(adopted);
  EXPECT_FALSE(childless->HasEnfants());
  EXPECT_EQ(childless->CountEnfants(), 0);
}

TEST_F(KLibIndividuFamilyTest, ParentsGrandparentsSiblingsAndAncestors) {
  const int fathersFather = AddPerson('m');
  const int fathersMother = AddPerson('f');
  const int father = Child(AddUnion(fathersFather, fathersMother), 'm', 1800.0);
  const int mother = AddPerson('f');
  const int couple = AddUnion(father, mother);
  const int person = Child(couple, 'm', 1830.0);
  const int sister = Child(couple, 'f', 1825.0);
  const int halfBrother = Child(AddUnion(father, AddPerson('f')), 'm', 1840.0);

  auto individu = Person(person);
  EXPECT_TRUE(individu->HasParents());
  std::vector<int> ids;
  individu->GetXrefParents(ids);
  EXPECT_THAT(ids, ElementsAre(father, mother));
  individu->GetXrefGrandsParents(ids);
  EXPECT_THAT(ids, ElementsAre(fathersFather, fathersMother));
  individu->GetXrefFreresSoeurs(ids, false, true);
  EXPECT_THAT(ids, ElementsAre(sister, halfBrother));
  individu->GetXrefFreresSoeurs(ids, false, false);
  EXPECT_THAT(ids, ElementsAre(sister, person, halfBrother));
  SetOrdre("OrdreEnfants", {halfBrother, sister});
  individu->GetXrefFreresSoeurs(ids, true, true);
  EXPECT_THAT(ids, ElementsAre(halfBrother, sister));

  // Sosa order: the person, then 2 generations; the mother's parents are unknown.
  ids.clear();
  individu->GetAncetres(ids, 1, 2);
  EXPECT_THAT(ids, ElementsAre(person, father, mother, fathersFather, fathersMother, 0, 0));
  auto fatherRecord = Person(father);
  ids.clear();
  fatherRecord->GetAncetres(ids, 1, 5);  // stops when no one has known parents
  EXPECT_THAT(ids, ElementsAre(father, fathersFather, fathersMother, 0, 0, 0, 0));

  EXPECT_TRUE(individu->EstDescendantDe(fathersMother));
  EXPECT_TRUE(individu->EstDescendantDe(person));
  EXPECT_FALSE(individu->EstDescendantDe(halfBrother));

  auto orphan = Person(AddPerson('f'));
  EXPECT_FALSE(orphan->HasParents());
  orphan->GetXrefFreresSoeurs(ids, true, true);
  EXPECT_THAT(ids, IsEmpty());
  orphan->GetXrefGrandsParents(ids);
  EXPECT_THAT(ids, IsEmpty());
}

TEST_F(KLibIndividuFamilyTest, GrandparentTests) {
  const int grandFather = AddPerson('m');
  const int grandMother = AddPerson('?');
  const int top = AddUnion(grandFather, grandMother);
  const int son = Child(top, 'm');
  Child(AddUnion(son, AddPerson('f')), 'f');
  Child(top, 'f');  // a daughter without children

  auto father = Person(grandFather);
  EXPECT_TRUE(father->IsGrandPerePaternel());
  EXPECT_FALSE(father->IsGrandMerePaternelle());
  EXPECT_FALSE(father->IsGrandPereMaternel());
  auto undetermined = Person(grandMother);
  EXPECT_TRUE(undetermined->IsGrandPerePaternel());  // sex '?' passes both tests
  EXPECT_TRUE(undetermined->IsGrandMerePaternelle());
  EXPECT_FALSE(undetermined->IsGrandMereMaternelle());
}

TEST_F(KLibIndividuFamilyTest, ParentCouplesAndTheChangeOfMainParents) {
  const int father = AddPerson('m');
  const int mother = AddPerson('f');
  const int adoptiveMother = AddPerson('f');
  const int birth = AddUnion(father, mother);
  const int adoption = AddUnion(0, adoptiveMother);
  const int child = AddPerson('m');
  const int adoptionLink = AddLien(child, adoption, 0, 1);
  const int birthLink = SetMainParents(child, birth);

  auto individu = Person(child);
  std::vector<int> ids;
  individu->GetXrefCouplesParents(ids, true);
  EXPECT_THAT(ids, ElementsAre(birthLink, adoptionLink));
  individu->GetXrefCouplesParents(ids, false);
  EXPECT_THAT(ids, ElementsAre(adoptionLink, birthLink));
  EXPECT_TRUE(individu->HasPlusieursCouplesParents());

  ASSERT_TRUE(individu->ChangerParentsPrincipaux(adoptionLink));
  EXPECT_THAT(Parents(child), ElementsAre(0, adoptiveMother, adoption));
  EXPECT_EQ(individu->GetXrefMere(), adoptiveMother);
  KLibIndividu(Db(), child, false).GetXrefCouplesParents(ids, true);
  EXPECT_THAT(ids, ElementsAre(adoptionLink, birthLink));
  EXPECT_FALSE(Person(father)->HasPlusieursCouplesParents());
}
