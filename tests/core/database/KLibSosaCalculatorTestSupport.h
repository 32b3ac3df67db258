#pragma once
// A Sosa maker that records what it is asked, installed in place of the genealogy's by the
// tests of the connection's and the queries' Sosa calls (KLibInstallCore puts the real one back).

#include <memory>
#include <string>
#include <vector>

#include "KLibCore.h"
#include "database/KLibSosaCalculator.h"

// What the recording makers were asked, for the test to read.
struct SosaCalculatorTestLog {
  std::vector<KLibDatabaseFiler*> connexions;
  std::vector<int> maximumGenerations;
  std::vector<std::string> calls;
  int deleted = 0;
};
inline SosaCalculatorTestLog gSosaLog;

class SosaCalculatorTestRecorder : public KLibSosaCalculator {
 public:
  ~SosaCalculatorTestRecorder() override { ++gSosaLog.deleted; }
  int GetDeCujusID() override {
    gSosaLog.calls.push_back("root");
    return 17;
  }
  void CalculSosaWithDeCujusID(int codeDeCujus) override {
    gSosaLog.calls.push_back("full " + std::to_string(codeDeCujus));
  }
  void CalculSosaPartiel(int codeParent, int codeEnfant) override {
    gSosaLog.calls.push_back("partial " + std::to_string(codeParent) + " " + std::to_string(codeEnfant));
  }
  void StopCalculSosa() override { gSosaLog.calls.push_back("stop"); }

  static std::unique_ptr<KLibSosaCalculator> Make(KLibDatabaseFiler* connexion, int maximumGeneration) {
    gSosaLog.connexions.push_back(connexion);
    gSosaLog.maximumGenerations.push_back(maximumGeneration);
    return std::make_unique<SosaCalculatorTestRecorder>();
  }
};

// Puts the start-up's makers back when the test ends, however it ends.
struct SosaCalculatorTestReinstall {
  SosaCalculatorTestReinstall() = default;
  SosaCalculatorTestReinstall(const SosaCalculatorTestReinstall&) = delete;
  SosaCalculatorTestReinstall& operator=(const SosaCalculatorTestReinstall&) = delete;
  ~SosaCalculatorTestReinstall() { KLibInstallCore(); }
};
