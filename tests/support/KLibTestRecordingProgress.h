#pragma once
// A progress callback that records every text, value and maximum it is shown.

#include <string>
#include <vector>

#include "session/KLibProgressCallback.h"

class KLibTestRecordingProgress : public KLibProgressCallback {
 public:
  bool NotifyProgress(const std::string& text, int value, int maximum) override {
    texts.push_back(text);
    values.push_back(value);
    maximums.push_back(maximum);
    return true;
  }
  std::vector<std::string> texts;
  std::vector<int> values;
  std::vector<int> maximums;
};
