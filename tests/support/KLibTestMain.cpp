#include "KLibCore.h"
#include "KLibTestSession.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // As the application does at start-up: the callback first, the core's layers joined, then
  // the localisation tables.
  KLibTestInstallCallback();
  KLibInstallCore();
  KLibTestLocalisation();
  return RUN_ALL_TESTS();
}
