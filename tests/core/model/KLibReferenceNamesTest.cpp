// First-name and profession records made from the reference data.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../database/KLibSharedDataTestSupport.h"
#include "KLibTestSession.h"
#include "model/KLibPrenom.h"
#include "model/KLibProfession.h"
#include "model/KLibReferenceNames.h"

class KLibReferenceNamesTest : public KLibSharedDataTest {};

TEST_F(KLibReferenceNamesTest, FirstNamesByIndexAndByText) {
  struct Case {
    int index;
    std::string prenom;
    EKLibSexe sexe;
  };
  const Case cases[] = {
      {1, "Marie", eSexeFeminin},      {2, "Jean", eSexeMasculin},       {5, "Camille", eSexeIndetermine},
      {6, "Dominique", eSexeIndetermine}, {7, "Anne d'Arc", eSexeFeminin}, {99, "", eSexeIndetermine},
  };
  for (const Case& c : cases) {
    std::shared_ptr<KLibPrenom> prenom = KLibReferenceNames::GetPrenomById(c.index, mConnection.get());
    ASSERT_NE(prenom, nullptr) << c.index;
    EXPECT_EQ(prenom->GetPrenom(), c.prenom) << c.index;
    EXPECT_EQ(prenom->GetSexeDefaut(), c.sexe) << c.index;
    EXPECT_EQ(prenom->GetCodeId(), 0) << c.index;
  }
  std::shared_ptr<KLibPrenom> marie = KLibReferenceNames::FindPrenom("marie", mConnection.get());
  ASSERT_NE(marie, nullptr);
  EXPECT_EQ(marie->GetPrenom(), "Marie");
  EXPECT_EQ(marie->GetSexeDefaut(), eSexeFeminin);
  EXPECT_EQ(KLibReferenceNames::FindPrenom("JEAN-PIERRE", mConnection.get())->GetSexeDefaut(), eSexeMasculin);
  EXPECT_EQ(KLibReferenceNames::FindPrenom("Jean Pierre", mConnection.get()), nullptr);
  EXPECT_EQ(KLibReferenceNames::FindPrenom("Zébulon", mConnection.get()), nullptr);
  EXPECT_EQ(KLibReferenceNames::FindPrenom("", mConnection.get()), nullptr);
}

TEST_F(KLibReferenceNamesTest, ImportPrenomFindsOrCreatesTheFamilyFirstName) {
  const std::string path = mDir.File("Prenoms.kfm/Prenoms.kelvora");
  std::filesystem::create_directories(mDir.File("Prenoms.kfm"));
  KLibDatabaseFiler family(Session());
  ASSERT_TRUE(family.CreateDBWithPath(path, path));
  const int codeId = KLibReferenceNames::ImportPrenom(1, &family);
  EXPECT_GT(codeId, 0);
  EXPECT_EQ(KLibReferenceNames::ImportPrenom(1, &family), codeId);
  KLibPrenom stored(&family, codeId);
  EXPECT_EQ(stored.GetPrenom(), "Marie");
  EXPECT_EQ(stored.GetSexeDefaut(), eSexeFeminin);
  family.CloseDatabase();
}

TEST_F(KLibReferenceNamesTest, ProfessionsByIndexInTheSessionsLanguage) {
  KLibTestSession french("fr");
  std::shared_ptr<KLibProfession> maitre = KLibReferenceNames::GetProfessionById(french.GetSession(), 3, mConnection.get());
  EXPECT_EQ(maitre->GetProfession(), "Maître d'école");
  EXPECT_EQ(maitre->GetProfessionUCD(), "MAITRE D'ECOLE");
  EXPECT_EQ(KLibReferenceNames::GetProfessionById(Session(), 3, mConnection.get())->GetProfession(), "");
}
