// Records reach their query classes through the makers installed at start-up: a record's
// load and save go through whatever maker is installed, on the record's connection and with
// the rethrow flag of the call; without a maker a record cannot reach its queries at all.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "../queries/KLibEvenementTestSupport.h"
#include "KLibCore.h"
#include "model/KLibCoupleParentsQueries.h"
#include "model/KLibEvenement.h"
#include "model/KLibEvenementQueries.h"
#include "model/KLibIndividu.h"
#include "model/KLibNoteQueries.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteEvenement.h"

namespace {

// What the recording makers saw.
struct MakerCalls {
  int made = 0;
  int loads = 0;
  int saves = 0;
  KLibDatabaseFiler* connexion = nullptr;
  bool forwardException = false;
};
MakerCalls gCalls;

// The real event queries, counting the loads and saves that records ask of them.
class CountingEvenementQueries : public KLibRequeteEvenement {
 public:
  using KLibRequeteEvenement::KLibRequeteEvenement;
  void Load(KLibEvenementFields& record) override {
    ++gCalls.loads;
    KLibRequeteEvenement::Load(record);
  }
  bool Save(KLibEvenementFields& record) override {
    ++gCalls.saves;
    return KLibRequeteEvenement::Save(record);
  }
};

// A maker of the interface that notes what it was asked, then makes a Query.
template <class Interface, class Query>
std::unique_ptr<Interface> MakeRecorded(KLibDatabaseFiler* connexion, bool forwardException) {
  ++gCalls.made;
  gCalls.connexion = connexion;
  gCalls.forwardException = forwardException;
  return std::make_unique<Query>(connexion, forwardException);
}

// The rethrow flag of a query object made through an interface.
template <class Interface>
bool ForwardFlagOf(KLibDatabaseFiler* connexion, bool forwardException) {
  const std::unique_ptr<Interface> queries = Interface::Open(connexion, forwardException);
  const auto* requete = dynamic_cast<const KLibRequete*>(queries.get());
  EXPECT_NE(requete, nullptr);
  return requete != nullptr && requete->GetForwardException();
}

}  // namespace

class KLibEvenementQueriesTest : public KLibEvenementFileTest {
 protected:
  void SetUp() override {
    KLibEvenementFileTest::SetUp();
    gCalls = MakerCalls();
  }
  // Whatever a test installed, the other tests find the real makers again.
  void TearDown() override {
    KLibInstallCore();
    KLibEvenementFileTest::TearDown();
  }
};

TEST_F(KLibEvenementQueriesTest, RecordLoadAndSaveGoThroughTheInstalledMaker) {
  const int person = AddPerson('f', "DURAND");
  KLibEvenementQueries::Install(&MakeRecorded<KLibEvenementQueries, CountingEvenementQueries>);

  KLibEvenement event(Db(), 0);
  event.SetEventType(kEvtBIRT);
  event.SetXrefIndividuProprio(person);
  event.SetDateGed("12 MAY 1900");
  ASSERT_TRUE(event.Save());
  EXPECT_EQ(gCalls.saves, 1);
  EXPECT_EQ(gCalls.connexion, Db());
  EXPECT_FALSE(gCalls.forwardException);

  const KLibEvenement back(Db(), event.GetCodeId());
  EXPECT_EQ(gCalls.loads, 1);
  // The counting maker hands out the real queries: the row went to the file and back.
  EXPECT_EQ(back.GetXrefIndividuProprio(), person);
  EXPECT_EQ(back.GetDateGed(), "12 MAY 1900");

  // Once the real maker is back, the counting one is no longer asked.
  KLibInstallCore();
  const int made = gCalls.made;
  const KLibEvenement again(Db(), event.GetCodeId());
  EXPECT_EQ(again.GetDateGed(), "12 MAY 1900");
  EXPECT_EQ(gCalls.made, made);
}

TEST_F(KLibEvenementQueriesTest, CallSitesKeepTheirRethrowFlag) {
  // The parent-couple lists of a person rethrow database errors to their caller.
  KLibCoupleParentsQueries::Install(&MakeRecorded<KLibCoupleParentsQueries, KLibRequeteCoupleParents>);
  KLibIndividu person(Db(), AddPerson('m', "MARTIN"));
  std::vector<int> couples;
  person.GetXrefCouplesParents(couples, true);
  EXPECT_EQ(gCalls.made, 1);
  EXPECT_EQ(gCalls.connexion, Db());
  EXPECT_TRUE(gCalls.forwardException);
  EXPECT_TRUE(couples.empty());
}

TEST_F(KLibEvenementQueriesTest, InstalledMakersPassTheRethrowFlagOn) {
  // The event queries take the flag in their constructor, the note queries are given it once
  // made: both ways end with the flag asked for.
  for (const bool forward : {false, true}) {
    SCOPED_TRACE(forward);
    EXPECT_EQ(ForwardFlagOf<KLibEvenementQueries>(Db(), forward), forward);
    EXPECT_EQ(ForwardFlagOf<KLibNoteQueries>(Db(), forward), forward);
  }
}

TEST_F(KLibEvenementQueriesTest, OpenWithoutInstalledMakerRaisesLogicError) {
  const int person = AddPerson('m', "MARTIN");
  const int stored = AddEvent(person, kEvtDEAT, "1 JAN 1950")->GetCodeId();
  KLibEvenementQueries::Install(nullptr);
  EXPECT_FALSE(KLibEvenementQueries::IsInstalled());
  EXPECT_THROW(static_cast<void>(KLibEvenementQueries::Open(Db())), std::logic_error);  // raises: no answer to read
  // A record loaded before the core is installed says so instead of staying empty.
  EXPECT_THROW({ const KLibEvenement event(Db(), stored); }, std::logic_error);
}
