// The ties of persons to an outside service: storage, the tie of a person, and the ties that go
// with a deleted person.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "model/KLibLienExterne.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLiensExternes.h"

class KLibRequeteLiensExternesTest : public KLibEvenementFileTest {};

TEST_F(KLibRequeteLiensExternesTest, TieRoundTripsAndUpdatesItsRow) {
  const int person = AddPerson('m');
  KLibRequeteLiensExternes requete(Db(), false);
  EXPECT_EQ(requete.GetLienOfIndividu(person), 0);

  KLibLienExterne lien(Db(), 0);
  lien.SetXrefIndividu(person);
  lien.SetXternalRef("KW'7Q-1N");
  lien.SetXternalVersion("v1");
  lien.SetDateConsultation("datetime('now')");
  ASSERT_TRUE(lien.Save());
  const int codeId = lien.GetCodeId();
  ASSERT_GT(codeId, 0);
  EXPECT_EQ(requete.GetLienOfIndividu(person), codeId);

  KLibLienExterne loaded(Db(), requete.GetLienOfIndividu(person));
  EXPECT_EQ(loaded.GetXrefIndividu(), person);
  EXPECT_EQ(loaded.GetXternalRef(), "KW'7Q-1N");
  EXPECT_EQ(loaded.GetXternalVersion(), "v1");
  EXPECT_EQ(loaded.GetDateConsultation(), "datetime('now')");  // a text, never run
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  loaded.SetXternalVersion("v2");
  loaded.SetXternalRef("KW7Q-1NX");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(loaded.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 1);
  const KLibLienExterne reread(Db(), codeId);
  EXPECT_EQ(reread.GetXternalVersion(), "v2");
  EXPECT_EQ(reread.GetXternalRef(), "KW7Q-1NX");

  // A missing row leaves the cleared tie with the asked CodeID.
  const KLibLienExterne missing(Db(), codeId + 5);
  EXPECT_EQ(missing.GetCodeId(), codeId + 5);
  EXPECT_EQ(missing.GetXrefIndividu(), 0);
  EXPECT_EQ(missing.GetXternalRef(), "");
}

TEST_F(KLibRequeteLiensExternesTest, DeletingThePersonDeletesItsTie) {
  const int person = AddPerson('m');
  const int other = AddPerson('f');
  for (int owner : {person, other}) {
    KLibLienExterne lien(Db(), 0);
    lien.SetXrefIndividu(owner);
    lien.SetXternalRef("ID-" + std::to_string(owner));
    ASSERT_TRUE(lien.Save());
  }
  ASSERT_TRUE(KLibRequeteIndividu(Db(), false).Delete(person));
  KLibRequeteLiensExternes requete(Db(), false);
  EXPECT_EQ(requete.GetLienOfIndividu(person), 0);
  EXPECT_GT(requete.GetLienOfIndividu(other), 0);
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 1);
}

TEST_F(KLibRequeteLiensExternesTest, LookupsByPersonAndByReference) {
  const int person = AddPerson('m');
  const int other = AddPerson('f');
  KLibRequeteLiensExternes requete(Db(), false);
  EXPECT_EQ(requete.GetXternalRefOfIndividu(person), "");
  EXPECT_EQ(requete.GetIndividuOfXternalRef("L'1' OR '1'='1"), 0);
  std::vector<int> expected;
  for (const char* reference : {"L'1' OR '1'='1", "M2"}) {
    KLibLienExterne lien(Db(), 0);
    lien.SetXrefIndividu(person);
    lien.SetXternalRef(reference);
    ASSERT_TRUE(lien.Save());
    expected.push_back(lien.GetCodeId());
  }
  KLibLienExterne lien(Db(), 0);
  lien.SetXrefIndividu(other);
  lien.SetXternalRef("N3");
  ASSERT_TRUE(lien.Save());

  std::vector<int> ids = {7};
  requete.GetLiensOfIndividu(ids, person);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(requete.GetIndividuOfXternalRef("L'1' OR '1'='1"), person);
  EXPECT_EQ(requete.GetIndividuOfXternalRef("N3"), other);
  EXPECT_EQ(requete.GetIndividuOfXternalRef("n3"), 0);
  EXPECT_EQ(requete.GetXternalRefOfIndividu(other), "N3");

  EXPECT_TRUE(requete.DeleteLiensOfIndividu(person));
  EXPECT_EQ(requete.GetLienOfIndividu(person), 0);
  EXPECT_EQ(requete.GetLienOfIndividu(other), lien.GetCodeId());
  EXPECT_TRUE(requete.Delete(lien.GetCodeId()));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 0);
}
