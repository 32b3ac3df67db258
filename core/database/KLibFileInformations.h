#pragma once
// The family file's table Informations: one value (text or integer) per key, for facts about
// the file itself (identifier, creation and modification times, versions, language of the
// stored sort texts, ...). Keys and values are bound as statement parameters; texts are stored
// and read back byte for byte. The statements stay prepared in the connection's cache.
//
// Writes are no change of the file's content: they do not record the connection's last update
// time (the file's modification date is itself one of these facts).
//
// Read and Write raise SQLiteException; the query classes put them under their own error
// policy. The connection's own work uses GetText and SetValue, which show a failure under
// "KompexSQLiteException" and answer the default, or false.

#include <optional>
#include <string>

class KLibConnection;

class KLibFileInformations {
 public:
  // Works on the file of connection (not owned, open).
  explicit KLibFileInformations(KLibConnection* connection) : mConnection(connection) {}

  // The value of key as text (NULL reads as ""), or as an integer (SQLite's conversion);
  // nothing when the key is absent.
  std::optional<std::string> ReadText(const std::string& key) const;
  std::optional<int> ReadInt(const std::string& key) const;
  // Stores the value under key: a new row, or the existing row's value replaced.
  void Write(const std::string& key, const std::string& value) const;
  void Write(const std::string& key, int value) const;

  // ReadText with defaultValue when the key is absent or the read failed (shown).
  std::string GetText(const std::string& key, const std::string& defaultValue) const;
  // Write; false when the write failed (shown).
  bool SetValue(const std::string& key, const std::string& value) const;
  bool SetValue(const std::string& key, int value) const;

 private:
  KLibConnection* mConnection;
};
