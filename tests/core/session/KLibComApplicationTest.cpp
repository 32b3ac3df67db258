#include "session/KLibComApplication.h"

#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "session/KLibLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Connections are only stored by the registry, never used: distinct addresses suffice.
class KLibComApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KLibComApplication::DescribeConnections(), ""); }
  void TearDown() override { EXPECT_EQ(KLibComApplication::DescribeConnections(), ""); }

  KLibDatabaseFiler* Connection(int index) { return reinterpret_cast<KLibDatabaseFiler*>(&slots[index]); }

  int slots[4] = {0, 0, 0, 0};
};

TEST_F(KLibComApplicationTest, FactoryInstallsTheCallbackAndReplacesTheEarlierOne) {
  KLibTestApplicationCallback other;
  KLibFactoryCallback<KLibApplicationCallback> factory(&other);
  EXPECT_EQ(factory.GetCallback(), &other);
  KLibComApplication::SetFactoryCallback(factory);
  EXPECT_EQ(KLibComApplication::GetApplicationCallback(), &other);
  KLibTestInstallCallback();
  EXPECT_EQ(KLibComApplication::GetApplicationCallback(), &KLibTestCallback());
}

TEST_F(KLibComApplicationTest, IdentityIsTheNameWithoutSpaceAndTheVersion) {
  EXPECT_EQ(KLibComApplication::GetApplicationIdentity(), "KelvoraMAC/26.2");
}

TEST_F(KLibComApplicationTest, SameFileOpenedTwiceSharesOneEntry) {
  EXPECT_TRUE(KLibComApplication::AddConnection("UUID-A", "/f/a.kfm", Connection(0)));
  EXPECT_TRUE(KLibComApplication::AddConnection("UUID-A", "/f/a.kfm", Connection(0)));
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-A : 2 - ");

  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-A", Connection(0)));
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-A : 1 - ");
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-A"), Connection(0));

  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-A", Connection(0)));
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-A"), nullptr);
  EXPECT_FALSE(KLibComApplication::RemoveConnection("UUID-A", Connection(0)));
}

TEST_F(KLibComApplicationTest, DescribeListsUuidsInAscendingOrder) {
  KLibComApplication::AddConnection("UUID-B", "/f/b.kfm", Connection(1));
  KLibComApplication::AddConnection("UUID-A", "/f/a.kfm", Connection(0));
  KLibComApplication::AddConnection("UUID-B", "/f/b.kfm", Connection(1));
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-A : 1 - UUID-B : 2 - ");
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/b.kfm"), Connection(1));
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/b.KFM"), nullptr);
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/c.kfm"), nullptr);
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-A", Connection(0)));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-B", Connection(1)));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-B", Connection(1)));
}

TEST_F(KLibComApplicationTest, UnknownRemovalsChangeNothing) {
  KLibComApplication::AddConnection("UUID-A", "/f/a.kfm", Connection(0));
  EXPECT_FALSE(KLibComApplication::RemoveConnection("UUID-Z", Connection(0)));
  EXPECT_FALSE(KLibComApplication::RemoveConnection("UUID-A", Connection(1)));
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-A : 1 - ");
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-Z"), nullptr);
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-A", Connection(0)));
}

// Two family files with the same UUID (a copied package) opened on two connections.
TEST_F(KLibComApplicationTest, CopiedPackageNeverLeavesAClosedConnectionBehind) {
  KLibComApplication::AddConnection("UUID-C", "/f/original.kfm", Connection(0));
  KLibComApplication::AddConnection("UUID-C", "/f/copy.kfm", Connection(1));
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-C"), Connection(0));  // the first stays in force
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-C : 2 - ");
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/copy.kfm"), Connection(1));

  // The original closes first: lookups now find the copy, never the closed connection.
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-C", Connection(0)));
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-C"), Connection(1));
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/original.kfm"), nullptr);
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath("/f/copy.kfm"), Connection(1));

  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-C", Connection(1)));
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-C"), nullptr);

  // Closing in the other order leaves the original.
  KLibComApplication::AddConnection("UUID-C", "/f/original.kfm", Connection(0));
  KLibComApplication::AddConnection("UUID-C", "/f/copy.kfm", Connection(1));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-C", Connection(1)));
  EXPECT_EQ(KLibComApplication::GetConnection("UUID-C"), Connection(0));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-C", Connection(0)));
}

TEST_F(KLibComApplicationTest, OpeningsAndClosingsAreLogged) {
  const int savedLevel = gLogLevel, savedOutput = gLogOutput, savedFormat = gLogFormat;
  const std::vector<std::string> savedCategories = gLogCategories;
  gLogLevel = 3;
  gLogOutput = 1;
  gLogFormat = 1;
  gLogCategories = {"KLibComApplication"};
  testing::internal::CaptureStdout();
  KLibComApplication::AddConnection("UUID-L", "/f/l.kfm", Connection(0));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-L", Connection(0)));
  const std::string out = testing::internal::GetCapturedStdout();
  gLogLevel = savedLevel;
  gLogOutput = savedOutput;
  gLogFormat = savedFormat;
  gLogCategories = savedCategories;
  EXPECT_EQ(out,
            "[KLibComApplication] AddConnection for UUIDFile : UUID-L\n"
            "[KLibComApplication] RemoveConnection for UUIDFile : UUID-L\n");
}

TEST_F(KLibComApplicationTest, ConcurrentOpeningsAndLookupsKeepTheTableConsistent) {
  std::atomic<bool> wrongLookup{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t, &wrongLookup] {
      const std::string uuid = "UUID-T" + std::to_string(t % 2);
      for (int i = 0; i < 500; ++i) {
        KLibComApplication::AddConnection(uuid, "/f/t.kfm", Connection(t));
        KLibDatabaseFiler* found = KLibComApplication::GetConnection(uuid);
        if (found == nullptr) wrongLookup = true;
        KLibComApplication::DescribeConnections();
        EXPECT_TRUE(KLibComApplication::RemoveConnection(uuid, Connection(t)));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(wrongLookup.load());
}
