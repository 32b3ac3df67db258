// Ties of persons and sources to an outside service: storage, lookups in both directions,
// deletion, and the one-tie rule of sources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLibSourceTestSupport.h"
#include "model/KLibLienExterne.h"
#include "model/KLibLienSourceExterne.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequeteLiensSourcesExternes.h"

class KLibRequeteLiensExternesTest : public KLibSourceFileTest {};

TEST_F(KLibRequeteLiensExternesTest, PersonTies) {
  KLibRequeteTestTimeZone zone("XST-5");
  const int person = AddPerson();
  const int other = AddPerson();
  KLibRequeteLiensExternes query(Db(), false);
  EXPECT_EQ(query.GetLienOfIndividu(person), 0);
  EXPECT_EQ(query.GetXternalRefOfIndividu(person), "");

  KLibLienExterne tie(Db(), 0);
  tie.SetXrefIndividu(person);
  tie.SetXternalRef("KW7S-'O''Neil'");
  tie.SetXternalVersion("1");
  tie.SetDateConsultation("2024-01-02 03:04:05");
  ASSERT_TRUE(query.Save(tie));
  ASSERT_GT(tie.GetCodeId(), 0);
  tie.SetXternalVersion("2");
  ASSERT_TRUE(query.Save(tie));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 1);

  KLibLienExterne loaded(Db(), 0);
  loaded.SetCodeId(tie.GetCodeId());
  query.Load(loaded);
  EXPECT_EQ(loaded.GetXrefIndividu(), person);
  EXPECT_EQ(loaded.GetXternalRef(), "KW7S-'O''Neil'");
  EXPECT_EQ(loaded.GetXternalVersion(), "2");
  EXPECT_EQ(loaded.GetDateConsultation(), "2024-01-02 03:04:05");
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  EXPECT_EQ(query.GetLienOfIndividu(person), tie.GetCodeId());
  EXPECT_EQ(query.GetXternalRefOfIndividu(person), "KW7S-'O''Neil'");
  EXPECT_EQ(query.GetIndividuOfXternalRef("KW7S-'O''Neil'"), person);
  EXPECT_EQ(query.GetIndividuOfXternalRef("KW7S-' OR 1=1 --"), 0);

  KLibLienExterne second(Db(), 0);
  second.SetXrefIndividu(person);
  second.SetXternalRef("second");
  ASSERT_TRUE(query.Save(second));
  // The lookups keep answering with the person's first tie.
  EXPECT_EQ(query.GetLienOfIndividu(person), tie.GetCodeId());
  EXPECT_EQ(query.GetXternalRefOfIndividu(person), "KW7S-'O''Neil'");
  KLibLienExterne sameRef(Db(), 0);
  sameRef.SetXrefIndividu(AddPerson());
  sameRef.SetXternalRef("second");
  ASSERT_TRUE(query.Save(sameRef));
  EXPECT_EQ(query.GetIndividuOfXternalRef("second"), person);
  ASSERT_TRUE(query.Delete(sameRef.GetCodeId()));
  KLibLienExterne kept(Db(), 0);
  kept.SetXrefIndividu(other);
  ASSERT_TRUE(query.Save(kept));
  std::vector<int> ids;
  query.GetLiensOfIndividu(ids, person);
  EXPECT_EQ(ids, (std::vector<int>{tie.GetCodeId(), second.GetCodeId()}));
  ASSERT_TRUE(query.DeleteLiensOfIndividu(person));
  EXPECT_EQ(query.GetLienOfIndividu(person), 0);
  EXPECT_EQ(query.GetLienOfIndividu(other), kept.GetCodeId());
  ASSERT_TRUE(query.Delete(kept.GetCodeId()));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensIndividusExternes"), 0);
}

TEST_F(KLibRequeteLiensExternesTest, SourceTies) {
  const int source = AddSource("S");
  KLibRequeteLiensSourcesExternes query(Db(), false);
  KLibLienSourceExterne missing(Db(), 0);
  missing.SetXrefSource(4242);
  EXPECT_FALSE(query.SaveLienSourceExterne(missing));
  EXPECT_EQ(missing.GetCodeId(), 0);

  KLibLienSourceExterne tie(Db(), 0);
  tie.SetXrefSource(source);
  tie.SetXternalRef("S-1'2");
  ASSERT_TRUE(query.SaveLienSourceExterne(tie));
  KLibLienSourceExterne duplicate(Db(), 0);
  duplicate.SetXrefSource(source);
  duplicate.SetXternalRef("S-2");
  EXPECT_FALSE(query.SaveLienSourceExterne(duplicate));
  EXPECT_EQ(Int("SELECT count(*) FROM LiensSourcesExternes"), 1);

  EXPECT_EQ(query.GetLienOfSource(source), tie.GetCodeId());
  EXPECT_EQ(query.GetXternalRefOfSource(source), "S-1'2");
  EXPECT_EQ(query.GetSourceOfXternalRef("S-1'2"), source);
  std::vector<int> ids;
  query.GetLiensOfSource(ids, source);
  EXPECT_EQ(ids, std::vector<int>{tie.GetCodeId()});
  ASSERT_TRUE(query.DeleteLiensOfSource(source));
  EXPECT_EQ(query.GetLienOfSource(source), 0);
  EXPECT_EQ(query.GetXternalRefOfSource(source), "");
}
