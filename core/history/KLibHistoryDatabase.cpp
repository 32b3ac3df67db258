#include "history/KLibHistoryDatabase.h"

#include "dates/KLibDate.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

KLIB_REGISTER_LOG_CATEGORY(historyDatabaseLogCategory, "KLibHistory");

namespace {

std::unique_ptr<KLibHistoryDatabase> historyDatabaseInstance;

std::string HistoryDatabaseArgumentText(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  if (text == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(value)));
}

void HistoryDatabaseDateGedToDate(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  KLibDate date(static_cast<KLibSession*>(sqlite3_user_data(context)));
  date.SetDateGed(HistoryDatabaseArgumentText(argv[0]));
  const std::string text = date.GetString(4, false, true);
  sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void HistoryDatabaseDateGedToYear(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_int(context, 0);
    return;
  }
  KLibDate date(static_cast<KLibSession*>(sqlite3_user_data(context)));
  date.SetDateGed(HistoryDatabaseArgumentText(argv[0]));
  sqlite3_result_int(context, date.GetYear());
}

void HistoryDatabaseUcdMinus(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const std::string text = StrLCD(HistoryDatabaseArgumentText(argv[0]));
  sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int HistoryDatabaseCollationTriDate(void* userData, int lengthA, const void* bytesA, int lengthB,
                                    const void* bytesB) {
  KLibSession* session = static_cast<KLibSession*>(userData);
  const std::string textA(static_cast<const char*>(bytesA), static_cast<size_t>(lengthA));
  const std::string textB(static_cast<const char*>(bytesB), static_cast<size_t>(lengthB));
  const double keyA = KLibDate(session, textA).GetDateTri();
  const double keyB = KLibDate(session, textB).GetDateTri();
  if (keyA == keyB) return 0;
  return keyA > keyB ? 1 : -1;
}

// A free name beside the damaged file: "<path>.damaged", then "<path>.damaged-2", ...
std::string HistoryDatabaseAsideName(const std::string& path) {
  std::error_code error;
  std::string candidate = path + ".damaged";
  for (int index = 2; std::filesystem::exists(candidate, error) && index < 1000; ++index)
    candidate = path + ".damaged-" + std::to_string(index);
  return candidate;
}

}  // namespace

KLibHistoryDatabase* KLibHistoryDatabase::GetInstance(KLibSession* session) {
  if (!historyDatabaseInstance) historyDatabaseInstance = std::make_unique<KLibHistoryDatabase>(session);
  return historyDatabaseInstance.get();
}

void KLibHistoryDatabase::DeleteInstance() {
  historyDatabaseInstance.reset();
}

KLibHistoryDatabase::KLibHistoryDatabase(KLibSession* session) : mSession(session) {}

KLibHistoryDatabase::~KLibHistoryDatabase() { Close(); }

bool KLibHistoryDatabase::Init(const std::string& folder, const std::string& language) {
  if (mOpen) return true;
  mLocale = language;
  const std::string path =
      KLibComApplication::GetApplicationCallback()->AppendPathComponent(folder, "Histoire.sqlite");
  constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

  if (IsFileReadable(path)) {
    try {
      mConnexion.OpenWithFlags(path, kOpenFlags, nullptr);
      SQLiteStatement statement(&mConnexion);
      statement.SqlStatement("PRAGMA integrity_check;");
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      mConnexion.Close();
      // The damaged file is kept beside for the user; a new one is created in its place.
      const std::string aside = HistoryDatabaseAsideName(path);
      if (RenameFile(path, aside))
        KLIB_LOG(2, "KLibHistory", "Base Historique endommagée, mise de côté sous %s", aside.c_str());
      else
        KLIB_LOG(1, "KLibHistory", "Base Historique endommagée, impossible de la mettre de côté : %s",
                 path.c_str());
    }
  }

  bool created = true;
  if (!IsFileReadable(path)) {
    try {
      mConnexion.OpenWithFlags(path, kOpenFlags, nullptr);
      created = CreateFromScript();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      created = false;
    }
    if (!created) {
      mConnexion.Close();
      // The file made by this call holds nothing (its creation was rolled back): it goes, so
      // that a later call creates the tables again instead of opening an empty database.
      std::error_code error;
      std::filesystem::remove(path, error);
    }
  }

  mOpen = created && mConnexion.IsOpen();
  if (mOpen) RegisterFunctions();
  return true;
}

bool KLibHistoryDatabase::CreateFromScript() {
  SQLiteStatement statement(&mConnexion);
  statement.Exec("BEGIN TRANSACTION");
  int count = 0;
  bool failed = false;
  const std::string script =
      KLibComApplication::GetApplicationCallback()->GetResourceText("CreateHistroyDatabase", "sql");
  KLIB_LOG(3, "KLibHistory", "Creation de la base Historique");
  std::vector<std::string> commands;
  SplitCommandesSqlToVector(commands, script);
  for (const std::string& command : commands) {
    std::string trimmed = command;
    Trim(trimmed);
    if (trimmed.size() < 5) continue;
    try {
      statement.Exec(trimmed);
    } catch (const SQLiteException& exception) {
      failed = true;
      exception.Show("KLibDatabaseFiler");
    }
    ++count;
  }
  if (failed) {
    statement.Exec("ROLLBACK");
    KLIB_LOG(1, "KLibHistory", "Creation Historique exécuté avec erreurs. Nb total de commandes : %d", count);
    return false;
  }
  statement.Exec("COMMIT");
  KLIB_LOG(3, "KLibHistory", "Creation Historique exécuté avec succeès. Nb total de commandes : %d", count);
  return true;
}

void KLibHistoryDatabase::RegisterFunctions() {
  sqlite3* handle = mConnexion.GetDatabaseHandle();
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(handle, kSql_HIST_DATEGED_TO_DATE.c_str(), -1, kFlags, mSession,
                             HistoryDatabaseDateGedToDate, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(handle, kSql_HIST_DATEGED_TO_YEAR.c_str(), -1, kFlags, mSession,
                             HistoryDatabaseDateGedToYear, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(handle, kSql_HIST_UCD_MINUS.c_str(), -1, kFlags, mSession,
                             HistoryDatabaseUcdMinus, nullptr, nullptr, nullptr);
  // The family-file vocabulary, among it the collation _TRI_UCD that orders names.
  RegisterSQLFunctions(handle, mMatchModes);
  sqlite3_create_collation(handle, kSql_HIST_TRI_DATE.c_str(), SQLITE_UTF8, mSession,
                           HistoryDatabaseCollationTriDate);
  try {
    SQLiteStatement statement(&mConnexion);
    statement.Exec("PRAGMA foreign_keys = on");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
}

void KLibHistoryDatabase::Close() {
  if (!mOpen) return;
  mConnexion.Close();
  mOpen = false;
}
