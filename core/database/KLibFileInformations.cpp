#include "database/KLibFileInformations.h"

#include "database/KLibConnection.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kFileInformationsSelect = "SELECT Value FROM Informations WHERE Key = ?";
const char* const kFileInformationsUpsert =
    "INSERT INTO Informations ( Key, Value ) VALUES ( ? , ? ) ON CONFLICT ( Key ) DO UPDATE SET Value = "
    "excluded.Value ";

// The statement of the upsert with the key bound, stepped to its end once the value is bound
// by bindValue.
template <class BindValue>
void FileInformationsUpsert(KLibConnection* connection, const std::string& key, BindValue&& bindValue) {
  KLibCachedStatement cached = connection->GetStatement(kFileInformationsUpsert, kFileInformationsUpsert);
  SQLiteStatement* statement = cached.GetStatement();
  statement->BindString(1, key);
  bindValue(*statement);
  while (statement->FetchRow()) {
  }
}

// The value of key read by getter from the selected row; nothing when the key is absent.
template <class Value>
std::optional<Value> FileInformationsRead(KLibConnection* connection, const std::string& key,
                                          Value (SQLiteStatement::*getter)(int) const) {
  KLibCachedStatement cached = connection->GetStatement(kFileInformationsSelect, kFileInformationsSelect);
  SQLiteStatement* statement = cached.GetStatement();
  statement->BindString(1, key);
  if (!statement->FetchRow()) return std::nullopt;
  return (statement->*getter)(0);
}

// Runs a write; false when it failed (shown).
template <class Body>
bool FileInformationsShown(Body&& body) {
  try {
    body();
    return true;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
}

}  // namespace

std::optional<std::string> KLibFileInformations::ReadText(const std::string& key) const {
  return FileInformationsRead(mConnection, key, &SQLiteStatement::GetColumnString);
}

std::optional<int> KLibFileInformations::ReadInt(const std::string& key) const {
  return FileInformationsRead(mConnection, key, &SQLiteStatement::GetColumnInt);
}

void KLibFileInformations::Write(const std::string& key, const std::string& value) const {
  FileInformationsUpsert(mConnection, key, [&](SQLiteStatement& statement) { statement.BindString(2, value); });
  // The version as SQLite reads it back ("SELECT DatabaseVersion" casts the text).
  if (key == "DatabaseVersion") mConnection->DatabaseVersionWritten(ReadInt(key).value_or(0));
}

void KLibFileInformations::Write(const std::string& key, int value) const {
  FileInformationsUpsert(mConnection, key, [&](SQLiteStatement& statement) { statement.BindInt(2, value); });
  if (key == "DatabaseVersion") mConnection->DatabaseVersionWritten(value);
}

std::string KLibFileInformations::GetText(const std::string& key, const std::string& defaultValue) const {
  try {
    return ReadText(key).value_or(defaultValue);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return defaultValue;
  }
}

bool KLibFileInformations::SetValue(const std::string& key, const std::string& value) const {
  return FileInformationsShown([&] { Write(key, value); });
}

bool KLibFileInformations::SetValue(const std::string& key, int value) const {
  return FileInformationsShown([&] { Write(key, value); });
}
