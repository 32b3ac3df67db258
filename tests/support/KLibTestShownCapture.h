#pragma once
// Catches the SQLite failures shown (SQLiteException::Show) while the object lives, then gives
// them back to the program's log.

#include <string>
#include <vector>

#include "KLibCore.h"
#include "sqlite/SQLiteException.h"

class KLibTestShownCapture {
 public:
  KLibTestShownCapture() {
    Shown().clear();
    SQLiteException::SetLogSink(&Catch);
  }
  ~KLibTestShownCapture() { KLibInstallCore(); }
  KLibTestShownCapture(const KLibTestShownCapture&) = delete;
  KLibTestShownCapture& operator=(const KLibTestShownCapture&) = delete;

  // The failures shown since the last capture began, each as "<category>: <text>".
  static std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
  }

 private:
  static void Catch(const std::string& category, const std::string& text) { Shown().push_back(category + ": " + text); }
};
