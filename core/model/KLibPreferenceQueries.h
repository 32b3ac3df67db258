#pragma once
// What records ask of the family file's own settings (KLibRequetePreference).

#include <string>

#include "model/KLibQueryMaker.h"

class KLibPreferenceQueries : public KLibQueryMaker<KLibPreferenceQueries> {
 public:
  virtual ~KLibPreferenceQueries() = default;

  // The value of key read as an integer; defaultValue when the key is absent or the read failed.
  virtual int GetValue(const std::string& key, int defaultValue) = 0;
};
