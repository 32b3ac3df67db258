// Creation of family databases from the SQL scripts shipped with the application: the script
// runner, the creation of a new family file on disk and of the in-memory reference database,
// the trigger scripts with the switch of the modification-date triggers, the key rows of a new
// file and its two default labels (written as saved records are, InsertRecordRow).

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibFileInformations.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibColor.h"
#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The scripts that make a new family database, in the order they run.
const char* const kDatabaseFilerCreateScripts[] = {"createTables",          "createIndexes",
                                                   "createTriggersCompute", "createTriggersDateMaj",
                                                   "createTriggersMainEvents", "initializeNewFile"};

// The version label of the program as a new file records it.
const char* const kDatabaseFilerCreateVersionLabel = "KELVORA_OSX 26.2";

// The text of a shipped "sql" resource; empty when the application has none (or no callback
// is installed).
std::string DatabaseFilerCreateScriptText(const std::string& name) {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  if (callback == nullptr) return std::string();
  return callback->GetResourceText(name, "sql");
}

// Number of commands of a script that the runner executes (pieces longer than 4 characters
// once trimmed).
size_t DatabaseFilerCreateCountCommands(const std::string& text) {
  std::vector<std::string> pieces;
  SplitCommandesSqlToVector(pieces, text);
  size_t count = 0;
  for (std::string& piece : pieces) {
    Trim(piece);
    if (piece.size() > 4) ++count;
  }
  return count;
}

// The process's processor clock in ticks of 1/1,000,000 second.
uint64_t DatabaseFilerCreateProcessorTicks() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1)) return 0;
  return static_cast<uint64_t>(ticks) * 1000000u / static_cast<uint64_t>(CLOCKS_PER_SEC);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Script runner

bool KLibDatabaseFiler::ExecuteSqlFile(const std::string& scriptName, KLibProgressCallback* progress) {
  SQLiteStatement transaction(this);
  try {
    transaction.BeginTransaction();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    KLIB_LOG(1, "KLibDatabaseFilerDetail", "Fichier %s exécuté avec erreurs. Nb total de commandes : %d",
             scriptName.c_str(), 0);
    return false;
  }

  const std::string text = DatabaseFilerCreateScriptText(scriptName);
  KLIB_LOG(3, "KLibDatabaseFiler", "Fichier %s debut execution", scriptName.c_str());

  std::vector<std::string> pieces;
  SplitCommandesSqlToVector(pieces, text);
  if (progress != nullptr) progress->RazClock();

  bool failed = false;
  int executed = 0;
  try {
    for (std::string& piece : pieces) {
      Trim(piece);
      if (piece.size() <= 4) continue;
      if (progress != nullptr && progress->DiffClock(10).first > 1) {
        progress->RazClock();
        const std::string format = GetSession() != nullptr
                                       ? GetSession()->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_EXEC_SQL")
                                       : std::string("KVLOC_KELVORA_FICHIER_MAJ_EXEC_SQL");
        progress->NotifyProgress(StringWithFormat(format.c_str(), executed + 1, static_cast<int>(pieces.size())), 0,
                                 0);
      }

      const uint64_t start = DatabaseFilerCreateProcessorTicks();
      try {
        SQLiteStatement command(this);
        command.Exec(piece);
      } catch (const SQLiteException& exception) {
        exception.Show("KLibDatabaseFiler");
        failed = true;
      }
      const uint64_t ticks = DatabaseFilerCreateProcessorTicks() - start;

      const int ms = static_cast<int>(1000 * ticks / 1000000);
      int s = ms / 1000, m = 0, h = 0;
      if (s > 60) {
        m = s / 60;
        s = s % 60;
      }
      if (m > 60) {
        h = m / 60;
        m = m % 60;
      }
      KLIB_LOG(3, "KLibDatabaseFilerDetail", "Execute Sql : \n %s : %d ms", piece.c_str(), ms);
      KLIB_LOG(3, "KLibDatabaseFilerDetail", "Execute Sql : %d : %d ms  -> %d h %d m %d s ", executed + 1, ms, h, m,
               s);
      ++executed;
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    failed = true;
  }

  if (failed) {
    try {
      transaction.RollbackTransaction();
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
    KLIB_LOG(1, "KLibDatabaseFilerDetail", "Fichier %s exécuté avec erreurs. Nb total de commandes : %d",
             scriptName.c_str(), executed);
    return false;
  }
  try {
    transaction.CommitTransaction();
  } catch (const SQLiteException& exception) {
    // The commit rolled the script back.
    exception.Show("KompexSQLiteException");
    KLIB_LOG(1, "KLibDatabaseFilerDetail", "Fichier %s exécuté avec erreurs. Nb total de commandes : %d",
             scriptName.c_str(), executed);
    return false;
  }
  KLIB_LOG(3, "KLibDatabaseFilerDetail", "Fichier %s exécuté avec succeès. Nb total de commandes : %d",
           scriptName.c_str(), executed);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Schema scripts

void KLibDatabaseFiler::CreateTables() {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const std::string version = callback != nullptr ? callback->GetApplicationVersion() : std::string();
  KLIB_LOG(3, "KLibDatabaseFiler", "Create Table for version : %s", version.c_str());
  // A failed script is shown, logged and rolled back whole by the runner; the schema goes on
  // with the next script (a new file is refused beforehand when a script is missing).
  static_cast<void>(ExecuteSqlFile("createTables", nullptr));
}

void KLibDatabaseFiler::CreateIndexes() {
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  const std::string version = callback != nullptr ? callback->GetApplicationVersion() : std::string();
  KLIB_LOG(3, "KLibDatabaseFiler", "Create Indexes for version : %s", version.c_str());
  static_cast<void>(ExecuteSqlFile("createIndexes", nullptr));
}

void KLibDatabaseFiler::CreateTriggers() {
  for (const char* script : {"createTriggersCompute", "createTriggersDateMaj", "createTriggersMainEvents"}) {
    static_cast<void>(ExecuteSqlFile(script, nullptr));
  }
}

void KLibDatabaseFiler::CreateTriggersDateMaj(const std::string& scriptName) {
  static_cast<void>(ExecuteSqlFile(scriptName.empty() ? std::string("createTriggersDateMaj") : scriptName, nullptr));
  SetModificationDateUpdateEnabled(true);
}

void KLibDatabaseFiler::DisableDateMajTriggers() {
  DropTriggersDateMaj();
  SetModificationDateUpdateEnabled(false);
}

void KLibDatabaseFiler::DropTriggers() {
  std::vector<std::string> names;
  try {
    SQLiteStatement listing(this);
    listing.Sql("SELECT name FROM sqlite_master WHERE type='trigger'");
    while (listing.FetchRow()) names.push_back(listing.GetColumnString(0));
    listing.Finalize();
  } catch (const SQLiteException& exception) {
    // The names read so far are dropped; the listing ends here.
    exception.Show("KompexSQLiteException");
  }
  for (const std::string& name : names) {
    try {
      SQLiteStatement drop(this);
      drop.Exec("DROP TRIGGER " + QuoteSQLIdentifier(name));
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Initial rows

void KLibDatabaseFiler::InitializeNewFile() {
  static_cast<void>(ExecuteSqlFile("initializeNewFile", nullptr));

  // The file's facts go through the file information table (failures are shown, creation goes on).
  const KLibFileInformations informations(this);
  KLibApplicationCallback* callback = KLibComApplication::GetApplicationCallback();
  static_cast<void>(informations.SetValue("GUID", callback != nullptr ? callback->NewUUID() : std::string()));
  static_cast<void>(informations.SetValue("VersionText", std::string(kDatabaseFilerCreateVersionLabel)));

  std::string now;
  try {
    SQLiteStatement statement(this);
    statement.Sql("SELECT datetime('now')");
    if (statement.FetchRow()) now = statement.GetColumnString(0);
    statement.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  static_cast<void>(informations.SetValue("DateCreation", now));
  static_cast<void>(informations.SetValue("DateModification", now));
}

int KLibDatabaseFiler::InsertRecordRow(const char* sql, const std::function<void(SQLiteStatement&)>& bind) {
  SetLastUpdateTimeToNow();
  try {
    SQLiteStatement statement(this);
    statement.Sql(sql);
    bind(statement);
    statement.ExecuteAndFinalize();
    SetLastUpdateTimeToNow();
    return static_cast<int>(sqlite3_last_insert_rowid(GetDatabaseHandle()));
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return 0;
  }
}

bool KLibDatabaseFiler::CreateDefaultEtiquettes() {
  // Each label is a new row: its localised title, no description, not private, a colour drawn
  // among the saturated hues and both timestamps now. A failed insert is shown and the other
  // label is still written.
  const char* const titleKeys[] = {"KVLOC_ETIQUETTE_DEFAULT_ONE", "KVLOC_ETIQUETTE_DEFAULT_TWO"};
  bool saved = true;
  for (const char* key : titleKeys) {
    const std::string titre = GetSession() != nullptr ? GetSession()->GetLocalizedString(key) : std::string(key);
    const int32_t couleur = static_cast<int32_t>(KLibColor::RandomHue().GetRGBA());
    const int codeId = InsertRecordRow(
        "INSERT INTO Etiquettes ( Couleur, DateCreation, DateModification, Description, Private, Titre ) "
        "VALUES ( ?, datetime('now'), datetime('now'), ?, ?, ? )",
        [&](SQLiteStatement& statement) {
          statement.BindInt(1, couleur);
          statement.BindString(2, std::string());
          statement.BindBool(3, false);
          statement.BindString(4, titre);
        });
    if (codeId == 0) saved = false;
  }
  return saved;
}

// ---------------------------------------------------------------------------------------------
// New databases

bool KLibDatabaseFiler::CreateDBWithPath(const std::string& databasePath, const std::string& sourcePath) {
  // A script that the application cannot supply would leave a file without tables, triggers
  // or version that still looks created: refuse before anything is written at the path.
  for (const char* script : kDatabaseFilerCreateScripts) {
    if (DatabaseFilerCreateCountCommands(DatabaseFilerCreateScriptText(script)) == 0) {
      KLIB_LOG(1, "KLibDatabaseFiler", "Script de création %s manquant ou vide : fichier %s non créé", script,
               databasePath.c_str());
      return false;
    }
  }

  try {
    Open(databasePath);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    KLIB_LOG(1, "KLibDatabaseFiler", "Impossible de se connecter au fichier : %s", databasePath.c_str());
    return false;
  }
  SetCloseOnDestroy(true);

  StartInit();
  {
    SQLiteStatement transaction(this);
    transaction.BeginTransaction();
    try {
      CreateTables();
      CreateIndexes();
      CreateTriggers();
      InitializeNewFile();
      // A label that cannot be saved is shown by its save; the file is made without it.
      static_cast<void>(CreateDefaultEtiquettes());
      transaction.CommitTransaction();
    } catch (...) {
      // Nothing of an abandoned creation stays in the file.
      if (transaction.IsTransactionInProgress()) {
        try {
          transaction.RollbackTransaction();
        } catch (const SQLiteException& exception) {
          exception.Show("KompexSQLiteException");
        }
      }
      throw;
    }
  }

  try {
    EndInit(sourcePath.empty() ? databasePath : sourcePath);
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }

  // The rollback journal of SQLite stays in force: the file is not switched to WAL.
  mUUIDFile.clear();
  const std::string uuid = GetUUIDFile();
  RegisterOpenConnection(uuid, sourcePath);
  return true;
}

std::unique_ptr<KLibDatabaseFiler> KLibDatabaseFiler::CreateMemoryDB(KLibSession* session) {
  auto connection = std::make_unique<KLibDatabaseFiler>(session);
  try {
    connection->Open(":memory:");
  } catch (const SQLiteException& exception) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Unable to create MemoryDB.");
    exception.Show("KompexSQLiteException");
    return nullptr;
  }
  connection->StartInit();
  connection->CreateTables();
  connection->CreateIndexes();
  connection->CreateTriggers();
  connection->InitializeNewFile();
  KLIB_LOG(3, "KLibDatabaseFiler", "Memory DB successfuly created");
  return connection;
}
