// The connection's Sosa maker comes from the maker installed behind KLibSosaCalculator.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "DatabaseFilerTestSupport.h"
#include "KLibSosaCalculatorTestSupport.h"
#include "database/KLibSosaCalculator.h"

class KLibSosaCalculatorTest : public DatabaseFilerTestBase {
 protected:
  void SetUp() override { gSosaLog = SosaCalculatorTestLog(); }
  // The real makers again, for the tests that follow in this process.
  void TearDown() override { KLibInstallCore(); }
};

TEST_F(KLibSosaCalculatorTest, ConnectionMakesOneMakerWithoutLimitThroughTheInstalledMaker) {
  KLibSosaCalculator::Install(&SosaCalculatorTestRecorder::Make);
  ASSERT_TRUE(KLibSosaCalculator::IsInstalled());
  {
    KLibDatabaseFiler first(Session());
    KLibDatabaseFiler second(Session());
    // Nothing is made before a connection asks for its maker.
    EXPECT_TRUE(gSosaLog.connexions.empty());

    KLibSosaCalculator* maker = first.GetSosaMaker();
    ASSERT_NE(dynamic_cast<SosaCalculatorTestRecorder*>(maker), nullptr);
    EXPECT_EQ(first.GetSosaMaker(), maker);
    EXPECT_EQ(gSosaLog.connexions, (std::vector<KLibDatabaseFiler*>{&first}));
    EXPECT_EQ(gSosaLog.maximumGenerations, (std::vector<int>{0}));

    maker->CalculSosaWithDeCujusID(maker->GetDeCujusID());
    maker->StopCalculSosa();
    EXPECT_EQ(gSosaLog.calls, (std::vector<std::string>{"root", "full 17", "stop"}));

    // Each connection has its own.
    EXPECT_NE(second.GetSosaMaker(), maker);
    EXPECT_EQ(gSosaLog.connexions, (std::vector<KLibDatabaseFiler*>{&first, &second}));
    EXPECT_EQ(gSosaLog.deleted, 0);
  }
  // The connections delete their makers.
  EXPECT_EQ(gSosaLog.deleted, 2);
}

TEST_F(KLibSosaCalculatorTest, WithoutAnInstalledMakerTheSosaCallsFailClearly) {
  KLibSosaCalculator::Install(nullptr);
  EXPECT_FALSE(KLibSosaCalculator::IsInstalled());
  KLibDatabaseFiler connection(Session());
  EXPECT_THROW(connection.GetSosaMaker(), std::logic_error);
  EXPECT_THROW(KLibSosaCalculator::Make(&connection, 0), std::logic_error);

  // The failure keeps no empty maker: once installed, the connection gets one.
  KLibSosaCalculator::Install(&SosaCalculatorTestRecorder::Make);
  ASSERT_NE(connection.GetSosaMaker(), nullptr);
  EXPECT_EQ(gSosaLog.connexions, (std::vector<KLibDatabaseFiler*>{&connection}));
}
