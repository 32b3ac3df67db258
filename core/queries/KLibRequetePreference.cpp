#include "queries/KLibRequetePreference.h"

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
  return Guard(defaultValue, [&] {
    KLibRequeteRows rows = Select(kRequetePreferenceSelect, key);
    return rows.Next() ? rows->GetColumnInt(0) : defaultValue;
  });
}

std::string KLibRequetePreference::GetValue(const std::string& key, const std::string& defaultValue) {
  return Guard(defaultValue, [&] {
    KLibRequeteRows rows = Select(kRequetePreferenceSelect, key);
    // Stored byte for byte (bound on write), so read back as it is.
    return rows.Next() ? rows->GetColumnString(0) : defaultValue;
  });
}

// The facts about the file are no change of its content: their writes run to their end
// without Execute, which would record the connection's last update time (the file's
// modification date is itself one of these facts).

bool KLibRequetePreference::SetValue(const std::string& key, const std::string& value) {
  return Guard([&] { Select(kRequetePreferenceUpsert, key, value).RunToEnd(); });
}

bool KLibRequetePreference::SetValue(const std::string& key, int value) {
  return Guard([&] { Select(kRequetePreferenceUpsert, key, value).RunToEnd(); });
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
