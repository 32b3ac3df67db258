// Conversion of an open family file to the program's schema and version: comparison with a
// scratch reference database built from the shipped scripts, then either the schema repair
// (guarded by a copy of the database taken first) or the upgrade steps in one savepoint.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibSchemaDifferences.h"
#include "database/KLibUpgradeRegistry.h"
#include "database/KLibUpgradeStep.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Copies the database "main" of one SQLite connection into the "main" of another.
bool DatabaseFilerConvertBackup(sqlite3* destination, sqlite3* source) {
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
  if (backup == nullptr) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Copie de la base impossible : %s", sqlite3_errmsg(destination));
    return false;
  }
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Copie de la base impossible : %s", sqlite3_errmsg(destination));
    return false;
  }
  return true;
}

// A private temporary copy of a connection's database, removed with the object.
class DatabaseFilerConvertSafetyCopy {
 public:
  DatabaseFilerConvertSafetyCopy() = default;
  ~DatabaseFilerConvertSafetyCopy() { Remove(); }
  DatabaseFilerConvertSafetyCopy(const DatabaseFilerConvertSafetyCopy&) = delete;
  DatabaseFilerConvertSafetyCopy& operator=(const DatabaseFilerConvertSafetyCopy&) = delete;

  // Takes the copy of the connection's database; false when it cannot be made.
  bool Take(sqlite3* connection) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return false;
    std::string pattern = (folder / "kelvora-convert-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());  // created with owner-only permissions
    if (descriptor < 0) return false;
    close(descriptor);
    mPath = pattern;
    sqlite3* copy = nullptr;
    bool taken = sqlite3_open_v2(mPath.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (taken) taken = DatabaseFilerConvertBackup(copy, connection);
    sqlite3_close(copy);
    return taken;
  }

  // Puts the copy back in place of the connection's database.
  bool Restore(sqlite3* connection) const {
    sqlite3* copy = nullptr;
    bool restored = sqlite3_open_v2(mPath.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (restored) restored = DatabaseFilerConvertBackup(connection, copy);
    sqlite3_close(copy);
    return restored;
  }

 private:
  void Remove() {
    if (mPath.empty()) return;
    std::error_code error;
    std::filesystem::remove(mPath, error);
    std::filesystem::remove(mPath + "-journal", error);
    mPath.clear();
  }

  std::string mPath;
};

}  // namespace

bool KLibDatabaseFiler::ConvertDatabaseToLastVersionWithSteps(const KLibUpgradeStepTable* beforeRebuild,
                                                              const KLibUpgradeStepTable* steps) {
  // A newer file is never brought down to this program's version.
  if (RefusesNewerFile(false)) return false;
  KLibSchemaDifferences differences;
  mUpgradeLog.Clear();

  // The scratch reference: SQLite's private temporary database holding the current schema.
  auto closeReference = [](KLibDatabaseFiler* connection) {
    connection->CloseDatabase();
    delete connection;
  };
  std::unique_ptr<KLibDatabaseFiler, decltype(closeReference)> reference(new KLibDatabaseFiler(GetSession()),
                                                                         closeReference);
  try {
    reference->Open("");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  reference->StartInit();
  reference->CreateTables();
  reference->CreateIndexes();
  reference->CreateTriggers();

  const int toVersion = GetDatabaseVersion(GetSession(), nullptr);
  const int fromVersion = GetDatabaseVersion(GetSession(), this);
  const bool dateTriggersInPlace = IsModificationDateUpdateEnabled();

  bool result = false;
  if (CompareDataBaseSchema(reference.get(), differences)) {
    KLIB_LOG(3, "KLibDatabaseFiler", "Le schéma du fichier et le schéma de la base diffèrent");
    // The repair rebuilds tables outside any transaction (foreign keys cannot be switched off
    // inside one): a copy taken first puts the file back as it was when the repair fails.
    DatabaseFilerConvertSafetyCopy copy;
    if (!copy.Take(GetDatabaseHandle())) {
      KLIB_LOG(1, "KLibDatabaseFiler", "Copie de sécurité impossible : le schéma n'est pas réparé");
    } else {
      try {
        result = RepairDataBaseSchema(differences, "createTriggersCompute", "createTriggersDateMaj",
                                      "createTriggersMainEvents", beforeRebuild, steps, fromVersion, toVersion);
      } catch (const SQLiteException& exception) {
        exception.Show("KompexSQLiteException");
        result = false;
      } catch (const std::exception& exception) {
        KLIB_LOG(1, "KLibDatabaseFiler", "RepairDataBaseSchema : %s", exception.what());
        result = false;
      }
      if (!result) {
        if (copy.Restore(GetDatabaseHandle())) {
          KLIB_LOG(2, "KLibDatabaseFiler", "Echec de la réparation du schéma : fichier remis dans son état d'origine");
        } else {
          KLIB_LOG(1, "KLibDatabaseFiler", "Echec de la réparation du schéma : fichier non restauré");
        }
        SetModificationDateUpdateEnabled(dateTriggersInPlace);
      }
    }
  } else {
    SQLiteStatement transaction(this);
    try {
      transaction.BeginTransaction();
      DisableDateMajTriggers();
      result = ExecuteCallbacks(steps, fromVersion, toVersion);
      if (result) result = IsDatabaseOK(this);
      if (result) {
        // As CreateTriggersDateMaj, with its result: a file left without them is not converted.
        result = ExecuteSqlFile("createTriggersDateMaj", nullptr);
      }
      if (result) {
        SetModificationDateUpdateEnabled(true);
        SetLastUpdateTimeToNow();
        transaction.CommitTransaction();
      } else {
        transaction.RollbackTransaction();
        SetModificationDateUpdateEnabled(dateTriggersInPlace);  // the rollback brought them back
      }
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      transaction.RollbackTransactionIfOpen();
      SetModificationDateUpdateEnabled(dateTriggersInPlace);
      result = false;
    } catch (const std::exception& exception) {
      KLIB_LOG(1, "KLibDatabaseFiler", "ConvertDatabaseToLastVersion : %s", exception.what());
      transaction.RollbackTransactionIfOpen();
      SetModificationDateUpdateEnabled(dateTriggersInPlace);
      result = false;
    }
  }

  // The steps that ran are recorded whether the conversion succeeded or not.
  // A log that cannot be written is shown by the error policy; it does not undo the conversion.
  static_cast<void>(mUpgradeLog.Save());
  RefreshDatabaseVersion();
  return result;
}

bool KLibDatabaseFiler::ConvertDatabaseToLastVersion() {
  // The step tables come from the upgrade area: without them the file is not touched
  // (std::logic_error).
  const KLibUpgradeStepTable* beforeRebuild = KLibUpgradeRegistry::GetBeforeCreateTableSteps();
  const KLibUpgradeStepTable* steps = KLibUpgradeRegistry::GetLastVersionSteps();
  return ConvertDatabaseToLastVersionWithSteps(beforeRebuild, steps);
}
