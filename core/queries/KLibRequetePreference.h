#pragma once
// The family file's table Informations: one value (text or integer) per key, for facts about
// the file itself (identifier, creation and modification times, versions, Sosa root, language
// of the stored sort texts, surname particles, display settings). Build one on the stack on
// the file's connection, call one or two operations, drop it. Keys and values are bound as
// statement parameters; texts are stored and read back byte for byte.

#include <string>

#include "model/KLibPreferenceQueries.h"
#include "queries/KLibRequete.h"

class KLibRequetePreference : public KLibRequete, public KLibPreferenceQueries {
 public:
  explicit KLibRequetePreference(bool forwardException = false);
  KLibRequetePreference(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequetePreference() override;

  // The value of key read as an integer (SQLite's conversion); defaultValue when the key is
  // absent or the read failed.
  int GetValue(const std::string& key, int defaultValue) override;
  // The value of key as text (NULL reads as ""); defaultValue when absent or on failure.
  std::string GetValue(const std::string& key, const std::string& defaultValue);
  // Stores the value under key (a new row, or the existing row's value replaced). True when
  // written.
  [[nodiscard]] bool SetValue(const std::string& key, const std::string& value);
  [[nodiscard]] bool SetValue(const std::string& key, int value);
  // The value of "Num1Sosa", 0 when absent.
  int GetNum1Sosa();
  // The first 19 characters of the stored text, converted from UTC to local time when
  // localTime is set; defaultValue when the key is absent or on failure.
  std::string GetDateValue(const std::string& key, const std::string& defaultValue, bool localTime);
};
