#include "queries/KLibRequetePreference.h"

#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequetePreferenceSelect = "SELECT Value FROM Informations WHERE Key = ?";
const char* const kRequetePreferenceUpsert =
    "INSERT INTO Informations ( Key, Value ) VALUES ( ? , ? ) ON CONFLICT ( Key ) DO UPDATE SET Value = "
    "excluded.Value ";

}  // namespace

KLibRequetePreference::KLibRequetePreference(bool forwardException) : KLibRequete(forwardException) {}

KLibRequetePreference::KLibRequetePreference(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequetePreference::~KLibRequetePreference() = default;

int KLibRequetePreference::GetValue(const std::string& key, int defaultValue) {
  int value = defaultValue;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequetePreferenceSelect);
    statement.BindString(1, key);
    if (statement.FetchRow()) value = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return defaultValue;
  }
  return value;
}

std::string KLibRequetePreference::GetValue(const std::string& key, const std::string& defaultValue) {
  std::string value = defaultValue;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequetePreferenceSelect);
    statement.BindString(1, key);
    // Stored byte for byte (bound on write), so read back as it is.
    if (statement.FetchRow()) value = statement.GetColumnString(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return defaultValue;
  }
  return value;
}

bool KLibRequetePreference::SetValue(const std::string& key, const std::string& value) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequetePreferenceUpsert);
    statement.BindString(1, key);
    statement.BindString(2, value);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequetePreference::SetValue(const std::string& key, int value) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(kRequetePreferenceUpsert);
    statement.BindString(1, key);
    statement.BindInt(2, value);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequetePreference::GetNum1Sosa() { return GetValue("Num1Sosa", 0); }

std::string KLibRequetePreference::GetDateValue(const std::string& key, const std::string& defaultValue,
                                                bool localTime) {
  std::string value = defaultValue;
  try {
    std::string expression = "substr( Value, 0, 20 )";
    if (localTime) expression = "datetime( " + expression + ", 'localtime' ) ";
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT " + expression + " FROM Informations pref WHERE Key = ?");
    statement.BindString(1, key);
    if (statement.FetchRow()) value = statement.GetColumnString(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return defaultValue;
  }
  return value;
}
