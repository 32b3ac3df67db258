// The repository record: storage, the name given to a repository saved without one, and the
// empty repository.

#include <gtest/gtest.h>

#include <string>

#include "../queries/KLibSourceTestSupport.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibRepository.h"

class KLibRepositoryTest : public KLibSourceFileTest {};

TEST_F(KLibRepositoryTest, FieldsRoundTrip) {
  const int note = AddNote("horaires");
  KLibRepository repository(Db(), 0);
  repository.SetTitle("Archives d'Île-de-France");
  repository.SetAddress("2 rue des \"Écoles\"");
  repository.SetPhoneNumber("01 02 03 04 05");
  repository.SetEmail("contact@archives.fr");
  repository.SetUrl("https://archives.fr");
  repository.SetXrefNote(note);
  ASSERT_TRUE(repository.Save());
  ASSERT_GT(repository.GetCodeId(), 0);

  KLibRepository loaded(Db(), repository.GetCodeId());
  EXPECT_EQ(loaded.GetTitle(), "Archives d'Île-de-France");
  EXPECT_EQ(loaded.GetTitre(), "Archives d'Île-de-France");
  EXPECT_EQ(loaded.GetTitreUCD(), StrToUCD("Archives d'Île-de-France", ucdStandard));
  EXPECT_EQ(loaded.GetAddress(), "2 rue des \"Écoles\"");
  EXPECT_EQ(loaded.GetPhoneNumber(), "01 02 03 04 05");
  EXPECT_EQ(loaded.GetEmail(), "contact@archives.fr");
  EXPECT_EQ(loaded.GetUrl(), "https://archives.fr");
  EXPECT_EQ(loaded.GetXrefNote(), note);
  EXPECT_FALSE(loaded.GetDateCreation().empty());

  loaded.SetXrefNote(0);
  loaded.SetTitle("Autre");
  ASSERT_TRUE(loaded.Save());
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories"), 1);
  EXPECT_EQ(Int("SELECT count(*) FROM Repositories WHERE XrefNote IS NULL"), 1);
  EXPECT_EQ(KLibRepository(Db(), repository.GetCodeId()).GetXrefNote(), 0);
}

TEST_F(KLibRepositoryTest, BlankTitleIsSavedAsTheEmptyNameAndIsEmpty) {
  const std::string emptyName = Loc("KVLOC_REPO_NOM_VIDE");
  ASSERT_NE(emptyName.rfind("xxx", 0), 0u) << "key missing from the strings table";
  KLibRepository repository(Db(), 0);
  repository.SetTitle("  \t ");
  EXPECT_FALSE(repository.IsEmpty());  // not saved yet: the title is still blank
  ASSERT_TRUE(repository.Save());
  EXPECT_EQ(repository.GetTitle(), emptyName);
  EXPECT_TRUE(repository.IsEmpty());
  KLibRepository loaded(Db(), repository.GetCodeId());
  EXPECT_EQ(loaded.GetTitle(), emptyName);
  EXPECT_TRUE(loaded.IsEmpty());
  loaded.SetUrl("https://x");
  EXPECT_FALSE(loaded.IsEmpty());
}

TEST_F(KLibRepositoryTest, LoadOfAMissingRowLeavesTheClearedRecord) {
  KLibRepository repository(Db(), 0);
  repository.SetTitle("stale");
  repository.Load(42);
  EXPECT_EQ(repository.GetCodeId(), 42);
  EXPECT_EQ(repository.GetTitle(), "");
}
