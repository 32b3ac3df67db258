// Schema version of a family file and of the program, and the time of the file's last change.

#include <ctime>
#include <memory>
#include <mutex>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibFileInformations.h"
#include "dates/KLibDate.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The version label written into "LastModifier".
const char* const kDatabaseFilerVersionLabel = "KELVORA_OSX 26.2";

// The file's version as "SELECT DatabaseVersion FROM Preferences" answers it; 0 when there is
// no row or the query fails. Person saves read it: the statement stays prepared in the
// connection's cache.
int DatabaseFilerVersionRead(KLibDatabaseFiler* connection) {
  int version = 0;
  try {
    KLibCachedStatement cached =
        connection->GetStatement("sqlDatabaseVersion", "SELECT DatabaseVersion FROM Preferences");
    SQLiteStatement* statement = cached.GetStatement();
    if (statement->FetchRow()) version = statement->GetColumnInt(0);
  } catch (const SQLiteException& exception) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Unable to GetDatabaseVersion.");
    exception.Show("KompexSQLiteException");
    version = 0;
  }
  return version;
}

// The program's version: that of a fresh database built from the shipped scripts. It cannot
// change while the program runs, so it is computed once; a failed computation (0) is tried
// again at the next call.
int DatabaseFilerVersionOfProgram(KLibSession* session) {
  static std::mutex mutex;
  static int programVersion = 0;
  std::lock_guard<std::mutex> lock(mutex);
  if (programVersion != 0) return programVersion;
  std::unique_ptr<KLibDatabaseFiler> reference = KLibDatabaseFiler::CreateMemoryDB(session);
  if (reference == nullptr) return 0;
  programVersion = DatabaseFilerVersionRead(reference.get());
  reference->CloseDatabase();
  return programVersion;
}

}  // namespace

int KLibDatabaseFiler::GetDatabaseVersion(KLibSession* session, KLibDatabaseFiler* connection) {
  if (connection == nullptr) return DatabaseFilerVersionOfProgram(session);
  return DatabaseFilerVersionRead(connection);
}

KLibVersionCheck KLibDatabaseFiler::CheckVersion(KLibSession* session, KLibDatabaseFiler* connection) {
  const int program = GetDatabaseVersion(session, nullptr);
  const int file = GetDatabaseVersion(session, connection);
  if (file == 0) return KLibVersionCheck::kNoVersion;
  if (program < file) {
    KLIB_LOG(2, "KLibDatabaseFiler", "Le fichier utilisé est plus récent que la version de Kelvora");
    return KLibVersionCheck::kNewerFile;
  }
  if (file < program) {
    KLIB_LOG(2, "KLibDatabaseFiler", "Le fichier utilisé est plus ancien que la version de Kelvora");
    return KLibVersionCheck::kOlderFile;
  }
  return KLibVersionCheck::kSameVersion;
}

bool KLibDatabaseFiler::RefusesNewerFile(bool tellUser) {
  const int program = GetDatabaseVersion(GetSession(), nullptr);
  const int file = GetDatabaseVersion(GetSession(), this);
  if (file == 0 || file <= program) return false;
  KLIB_LOG(1, "KLibDatabaseFiler",
           "Fichier de version %d, plus récent que Kelvora (version %d) : ni ouvert, ni converti, ni écrit", file,
           program);
  if (tellUser && GetSession() != nullptr) {
    const std::string info = GetSession()->GetLocalizedString("KVLOC_KELVORA_FICHIER_PLUS_RECENT_INFO");
    static_cast<void>(ShowModalDialog(KLibDialogButton::kOk, KLibDialogButton::kNone, KLibDialogStyle::kCritical,
                                      GetSession()->GetLocalizedString("KVLOC_KELVORA_FICHIER_PLUS_RECENT"),
                                      StringWithFormat(info.c_str(), file, program)));
  }
  return true;
}

std::string KLibDatabaseFiler::GetLastModifier(KLibSession* session, KLibDatabaseFiler* connection) {
  if (connection != nullptr) return KLibFileInformations(connection).GetText("LastModifier", std::string());
  std::unique_ptr<KLibDatabaseFiler> reference = CreateMemoryDB(session);
  if (reference == nullptr) return std::string();
  const std::string modifier = KLibFileInformations(reference.get()).GetText("LastModifier", std::string());
  reference->CloseDatabase();
  return modifier;
}

int64_t KLibDatabaseFiler::GetDateModification() {
  if (GetLastUpdateTime() != 0) return GetLastUpdateTime();
  return KLibDate::ParseTimeUtc(KLibFileInformations(this).GetText("DateModification", std::string("0")));
}

void KLibDatabaseFiler::UpdateDateModification() {
  const KLibFileInformations informations(this);
  const int64_t stored = KLibDate::ParseTimeUtc(informations.GetText("DateModification", std::string("0")));
  const int64_t current = GetDateModification();
  if (stored == current) return;
  // A stamp that cannot be written is shown and tried again next time.
  informations.SetValue("LastModifier", std::string(kDatabaseFilerVersionLabel));
  informations.SetValue("DateModification", KLibDate::FormatTimeUtc(static_cast<time_t>(current)));
}

void KLibDatabaseFiler::ChangeUUIDFile() {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  mUUIDFile = callback != nullptr ? callback->NewUUID() : std::string();
  // A GUID that cannot be written is shown; the connection keeps the new one.
  KLibFileInformations(this).SetValue("GUID", mUUIDFile);
}
