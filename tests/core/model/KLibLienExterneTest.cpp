// The tie of a person to an outside service: the record's load and save, and the ties that go
// with a deleted person.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibEvenementTestSupport.h"
#include "model/KLibLienExterne.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteLiensExternes.h"

class KLibLienExterneTest : public KLibEvenementFileTest {};

TEST_F(KLibLienExterneTest, RecordRoundTripsAndUpdatesItsRow) {
  const int person = AddPerson('m');
  KLibLienExterne lien(Db(), 0);
  EXPECT_EQ(lien.GetXrefIndividu(), 0);
  lien.SetXrefIndividu(person);
  lien.SetXternalRef("KW'7Q-1N");
  lien.SetXternalVersion("v1");
  lien.SetDateConsultation("datetime('now')");
  ASSERT_TRUE(lien.Save());
  const int codeId = lien.GetCodeId();
  ASSERT_GT(codeId, 0);

  KLibLienExterne loaded(Db(), KLibRequeteLiensExternes(Db(), false).GetLienOfIndividu(person));
  EXPECT_EQ(loaded.GetCodeId(), codeId);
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
  EXPECT_EQ(missing.GetDateConsultation(), "");

  // A tie without person is stored with NULL.
  KLibLienExterne loose(Db(), 0);
  ASSERT_TRUE(loose.Save());
  EXPECT_EQ(Int("SELECT XrefIndividu IS NULL FROM LiensIndividusExternes WHERE CodeID = " +
                std::to_string(loose.GetCodeId())),
            1);
}

TEST_F(KLibLienExterneTest, DeletingThePersonDeletesItsTie) {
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
  EXPECT_EQ(requete.GetXternalRefOfIndividu(other), "ID-" + std::to_string(other));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 1);
}
