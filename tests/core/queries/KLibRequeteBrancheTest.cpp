// Saved branches: storage of a branch, the branch of a person, forgetting a branch, the list
// of branches, and which of those writes count as a change of the file.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "dates/KLibDate.h"
#include "model/KLibBranche.h"
#include "queries/KLibRequeteBranche.h"

class KLibRequeteBrancheTest : public KLibEvenementFileTest {};

TEST_F(KLibRequeteBrancheTest, SaveLoadAndLookups) {
  const int anne = AddPerson('f');
  const int paul = AddPerson('m');
  KLibBranche branche(Db(), 0);
  branche.SetXrefProprietaire(anne);
  branche.SetTypeBranche(3);
  ASSERT_TRUE(branche.Save());
  const int codeId = branche.GetCodeId();
  ASSERT_GT(codeId, 0);
  branche.SetTypeBranche(4);
  ASSERT_TRUE(branche.Save());
  EXPECT_EQ(branche.GetCodeId(), codeId);
  EXPECT_EQ(Int("SELECT count(*) FROM BranchesMemorisees"), 1);

  KLibBranche loaded(Db(), codeId);
  EXPECT_EQ(loaded.GetXrefProprietaire(), anne);
  EXPECT_EQ(loaded.GetTypeBranche(), 4);
  EXPECT_EQ(loaded.GetDateCreation(), "");
  EXPECT_EQ(loaded.GetDateModification(), "");

  // A CodeID without row is inserted under that CodeID.
  KLibBranche numbered(Db(), 0);
  numbered.SetCodeId(77);
  numbered.SetXrefProprietaire(anne);
  ASSERT_TRUE(numbered.Save());
  EXPECT_EQ(numbered.GetCodeId(), 77);

  KLibRequeteBranche query(Db());
  const int found = query.GetBranchePour(anne);
  EXPECT_TRUE(found == codeId || found == 77) << found;
  EXPECT_EQ(query.GetBranchePour(paul), 0);
  std::vector<int> ids{5};
  query.GetBranches(ids);
  EXPECT_EQ(ids, (std::vector<int>{codeId, 77}));

  // Loading a CodeID without row leaves the record as it was.
  KLibBranche kept(Db(), 0);
  kept.SetXrefProprietaire(paul);
  kept.SetTypeBranche(9);
  kept.SetCodeId(555);
  query.Load(kept);
  EXPECT_EQ(kept.GetXrefProprietaire(), paul);
  EXPECT_EQ(kept.GetTypeBranche(), 9);

  ASSERT_TRUE(query.OublierBranche(codeId));
  ASSERT_TRUE(query.OublierBranche(12345));
  query.GetBranches(ids);
  EXPECT_EQ(ids, (std::vector<int>{77}));
  EXPECT_EQ(query.GetBranchePour(anne), 77);
}

TEST_F(KLibRequeteBrancheTest, SavingIsNoChangeOfTheFileButForgettingIsEvenWhenItFails) {
  Exec("UPDATE Informations SET Value = '2001-02-03 04:05:06' WHERE Key = 'DateModification'");
  const int64_t stored = KLibDate::ParseTimeUtc("2001-02-03 04:05:06");
  ASSERT_EQ(Db()->GetDateModification(), stored);
  const int anne = AddPerson('f');
  KLibBranche branche(Db(), 0);
  branche.SetXrefProprietaire(anne);
  ASSERT_TRUE(branche.Save());  // inserted
  branche.SetTypeBranche(2);
  ASSERT_TRUE(branche.Save());  // updated
  EXPECT_EQ(Db()->GetDateModification(), stored);

  Exec("ALTER TABLE BranchesMemorisees RENAME TO BranchesAilleurs");
  KLibRequeteBranche query(Db());
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  EXPECT_FALSE(query.OublierBranche(branche.GetCodeId()));
  EXPECT_GE(Db()->GetDateModification(), before - 1);
}
