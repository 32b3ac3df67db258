#include "queries/KLibRequetePreference.h"

#include "database/KLibDatabaseFiler.h"
#include "database/KLibFileInformations.h"
#include "sqlite/SQLiteStatement.h"

KLibRequetePreference::KLibRequetePreference(bool forwardException) : KLibRequete(forwardException) {}

KLibRequetePreference::KLibRequetePreference(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequetePreference::~KLibRequetePreference() = default;

int KLibRequetePreference::GetValue(const std::string& key, int defaultValue) {
  return Guard(defaultValue, [&] { return KLibFileInformations(mConnexion).ReadInt(key).value_or(defaultValue); });
}

std::string KLibRequetePreference::GetValue(const std::string& key, const std::string& defaultValue) {
  return Guard(defaultValue, [&] { return KLibFileInformations(mConnexion).ReadText(key).value_or(defaultValue); });
}

// The facts about the file are no change of its content: their writes do not record the
// connection's last update time (the file's modification date is itself one of these facts).

bool KLibRequetePreference::SetValue(const std::string& key, const std::string& value) {
  return Guard([&] { KLibFileInformations(mConnexion).Write(key, value); });
}

bool KLibRequetePreference::SetValue(const std::string& key, int value) {
  return Guard([&] { KLibFileInformations(mConnexion).Write(key, value); });
}

int KLibRequetePreference::GetNum1Sosa() { return GetValue("Num1Sosa", 0); }

std::string KLibRequetePreference::GetDateValue(const std::string& key, const std::string& defaultValue,
                                                bool localTime) {
  // The two forms of the text are program constants.
  const std::string sql = localTime ? "SELECT " + LocalTimeOf("Value") + " FROM Informations pref WHERE Key = ?"
                                    : "SELECT substr( Value, 0, 20 ) FROM Informations pref WHERE Key = ?";
  return Guard(defaultValue, [&] {
    KLibRequeteRows rows = Select(sql, key);
    return rows.Next() ? rows->GetColumnString(0) : defaultValue;
  });
}
