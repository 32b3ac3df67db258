// Records reach their query classes through the makers installed at start-up: a media link and
// a record with media go through the maker of their own kind, and a record whose maker is
// missing is refused instead of reading nothing.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KLibCore.h"
#include "model/KLibLienMediaIndividu.h"
#include "model/KLibLienMediaNom.h"
#include "model/KLibLienMediaQueries.h"
#include "model/KLibNom.h"
#include "model/KLibRepository.h"
#include "model/KLibRepositoryQueries.h"

namespace {

// What the fake queries were asked: "<kind> <call> <id>", one line per call, and how they were made.
struct FakeLog {
  std::vector<std::string> calls;
  std::vector<KLibDatabaseFiler*> connections;
  std::vector<bool> forwardExceptions;
};
FakeLog gLog;

// Media-link queries that only log what they are asked (a loaded link gets media 42).
template <int kKind>
class FakeLienMediaQueries : public KLibLienMediaQueries {
 public:
  // Not asked by the records under test.
  std::unique_ptr<KLibLienMedia> NewLien() const override { return nullptr; }
  int GetLien(int /*xrefMedia*/, int /*xrefOwner*/) override { return 0; }
  void Load(KLibLienMedia& lien) override {
    Note("Load", lien.GetCodeId());
    lien.SetXrefMedia(42);
  }
  bool Save(KLibLienMedia& lien) override {
    Note("Save", lien.GetCodeId());
    return true;
  }
  bool Delete(int codeId) override {
    Note("Delete", codeId);
    return false;
  }
  void GetLiens(std::vector<int>& /*ids*/, int xrefOwner, bool /*includePrivate*/, bool /*byOrdre*/) override {
    Note("GetLiens", xrefOwner);
  }
  void GetMediasOfOwner(std::vector<int>& ids, int xrefOwner, bool /*privateOnly*/,
                        EKLibTriMedias /*sortMode*/) override {
    Note("GetMediasOfOwner", xrefOwner);
    ids = {5, 6};
  }
  void GetMediasOfOwners(std::vector<int>& /*ids*/, const std::vector<int>& /*owners*/, bool /*privateOnly*/,
                         EKLibTriMedias /*sortMode*/) override {
    Note("GetMediasOfOwners", 0);
  }
  int GetMediaPrincipal(int xrefOwner) override {
    Note("GetMediaPrincipal", xrefOwner);
    return 6;
  }

  static std::unique_ptr<KLibLienMediaQueries> Make(KLibDatabaseFiler* connexion, bool forwardException) {
    gLog.connections.push_back(connexion);
    gLog.forwardExceptions.push_back(forwardException);
    return std::make_unique<FakeLienMediaQueries>();
  }

 private:
  static void Note(const char* call, int id) {
    gLog.calls.push_back(std::to_string(kKind) + " " + call + " " + std::to_string(id));
  }
};

class KLibLienMediaQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = FakeLog(); }
  // The real makers again, for the tests that follow in this process.
  void TearDown() override { KLibInstallCore(); }
};

TEST_F(KLibLienMediaQueriesTest, LinksAndOwnersGoThroughTheMakerOfTheirKind) {
  KLibLienMediaQueries::Install(eLienMediaIndividu, &FakeLienMediaQueries<eLienMediaIndividu>::Make);
  KLibLienMediaQueries::Install(eLienMediaNom, &FakeLienMediaQueries<eLienMediaNom>::Make);

  KLibLienMediaIndividu lien(nullptr, 0);
  EXPECT_TRUE(gLog.calls.empty());
  lien.Load(7);
  EXPECT_EQ(lien.GetCodeId(), 7);
  EXPECT_EQ(lien.GetXrefMedia(), 42);
  EXPECT_TRUE(lien.Save());
  EXPECT_FALSE(lien.Delete());

  KLibNom nom(nullptr, 0);
  nom.SetCodeId(3);
  std::vector<int> medias;
  nom.GetMedias(medias);
  EXPECT_EQ(medias, (std::vector<int>{5, 6}));
  EXPECT_EQ(nom.GetMediaPrincipal(), 6);
  EXPECT_NE(dynamic_cast<FakeLienMediaQueries<eLienMediaNom>*>(nom.GetRequeteLienMedia().get()), nullptr);

  const std::string individu = std::to_string(eLienMediaIndividu) + " ";
  const std::string surname = std::to_string(eLienMediaNom) + " ";
  EXPECT_EQ(gLog.calls, (std::vector<std::string>{individu + "Load 7", individu + "Save 7", individu + "Delete 7",
                                                  surname + "GetMediasOfOwner 3", surname + "GetMediaPrincipal 3"}));
  // Every query on the record's connection, errors handled by the query (no rethrow).
  EXPECT_EQ(gLog.connections, std::vector<KLibDatabaseFiler*>(6, nullptr));
  EXPECT_EQ(gLog.forwardExceptions, std::vector<bool>(6, false));
}

TEST_F(KLibLienMediaQueriesTest, KindsOutsideTheRangeHaveNoQuery) {
  for (int kind : {-1, kLienMediaKinds}) {
    EXPECT_EQ(KLibLienMediaQueries::Open(kind, nullptr), nullptr) << kind;
    EXPECT_FALSE(KLibLienMediaQueries::IsInstalled(kind)) << kind;
  }
  EXPECT_THROW(KLibLienMediaQueries::Install(kLienMediaKinds, &FakeLienMediaQueries<0>::Make), std::out_of_range);
}

TEST_F(KLibLienMediaQueriesTest, RecordsWithoutAnInstalledMakerAreRefused) {
  KLibLienMediaQueries::Install(eLienMediaNom, nullptr);
  EXPECT_FALSE(KLibLienMediaQueries::IsInstalled(eLienMediaNom));
  EXPECT_TRUE(KLibLienMediaQueries::IsInstalled(eLienMediaIndividu));
  KLibLienMediaNom lien(nullptr, 0);
  EXPECT_THROW(lien.Load(1), std::logic_error);
  KLibNom nom(nullptr, 0);
  EXPECT_THROW(nom.GetRequeteLienMedia(), std::logic_error);

  KLibRepositoryQueries::Install(nullptr);
  EXPECT_THROW(KLibRepository(nullptr, 1), std::logic_error);
}

}  // namespace
