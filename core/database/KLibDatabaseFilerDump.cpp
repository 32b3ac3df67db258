// Rebuilding a damaged family file from an SQL dump of its content: the dump is replayed into
// a new database, which takes the place of the file once it is verified and holds the same rows.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibDumpContext.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibSqlDump.h"
#include "database/KLibUpgradeRegistry.h"
#include "session/KLibFileServices.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Whether the copy holds the rows of the original: every table of the original is in the copy
// with the same count, except that "Noms" may gain the surname rows the dump recreated.
bool DatabaseFilerDumpStatsMatch(const KLibDatabaseFiler::TableStats& original,
                                 const KLibDatabaseFiler::TableStats& copy, size_t recreatedNames) {
  for (const auto& [name, count] : original) {
    const auto found = copy.find(name);
    if (found == copy.end()) return false;
    if (name == "Noms") {
      if (found->second < count || static_cast<size_t>(found->second - count) > recreatedNames) return false;
    } else if (found->second != count) {
      return false;
    }
  }
  return true;
}

int DatabaseFilerDumpWriter(const char* text, void* context) {
  return DumpWriteCallback(text, static_cast<DumpContext*>(context));
}

int DatabaseFilerDumpProgress(void* context) { return DumpProgressHandler(static_cast<DumpContext*>(context)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Progress and writer of a dump

std::string DumpProgressText(KLibSession* session, int tickCount) {
  const int dots = (tickCount / 5) % 20;
  std::string text = session != nullptr ? session->GetLocalizedString("KVLOC_VERIF_MESSAGE_PROGRESS") : std::string();
  text.append(static_cast<size_t>(dots), '.');
  text.append(static_cast<size_t>(20 - dots), ' ');
  return text;
}

void DumpAdvanceProgress(KLibProgressCallback* progress, KLibSession* session, int& tickCount) {
  if (progress == nullptr) return;
  if (progress->DiffClock(10).first < 2) return;
  ++tickCount;
  progress->NotifyProgress(DumpProgressText(session, tickCount), 0, 0);
  progress->RazClock();
}

int DumpProgressHandler(DumpContext* context) {
  if (context == nullptr || context->progress == nullptr) return 0;
  DumpAdvanceProgress(context->progress, context->connection != nullptr ? context->connection->GetSession() : nullptr,
                      context->tickCount);
  return 0;
}

int DumpWriteCallback(const char* text, DumpContext* context) {
  if (context == nullptr) return 0;
  DumpProgressHandler(context);
  if (context->file != nullptr && text != nullptr) std::fputs(text, context->file);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Replay of an SQL text file

bool KLibDatabaseFiler::ExecuteSqlDumpFile(const std::string& sqlPath, KLibProgressCallback* progress) {
  std::ifstream file(sqlPath);
  std::string pending;
  bool endsAllowed = true;
  bool failed = false;
  int tickCount = 0;
  std::string line;
  while (std::getline(file, line)) {
    // The lines of one statement are joined as they were written, so that a comment or a
    // text that runs over two lines keeps its meaning.
    if (!pending.empty()) pending += '\n';
    pending += line;
    const std::string trimmed = StrTrim(line);
    if (trimmed == "BEGIN") {
      endsAllowed = false;
    } else if (trimmed == "END;") {
      endsAllowed = true;
    }
    if (!trimmed.empty() && trimmed.back() == ';' && endsAllowed) {
      try {
        ExecuteSingleStatement(pending);
      } catch (const SQLiteException& exception) {
        failed = true;
        exception.Show("KLibDatabaseFiler");
      }
      pending.clear();
    }
    DumpAdvanceProgress(progress, GetSession(), tickCount);
  }
  return !failed;
}

// ---------------------------------------------------------------------------------------------
// Dump into a new database

bool KLibDatabaseFiler::DumpToNewDatabase(const std::string& targetPath, KLibProgressCallback* progress) {
  const std::string sqlPath = targetPath + ".sql";
  FILE* file = std::fopen(sqlPath.c_str(), "w");
  if (file == nullptr) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Unable to create the SQL file %s", sqlPath.c_str());
    return false;
  }
  TableStats original;
  try {
    original = GetStats();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    std::fclose(file);
    RemoveFile(sqlPath);
    return false;
  }

  DumpContext context;
  context.file = file;
  context.progress = progress;
  context.tickCount = 0;
  context.connection = this;
  if (progress != nullptr) {
    progress->RazClock();
    sqlite3_progress_handler(GetDatabaseHandle(), 10000000, DatabaseFilerDumpProgress, &context);
  }
  size_t recreatedNames = 0;
  const int dumpResult =
      DumpDatabaseToSql(GetDatabaseHandle(), "main", DatabaseFilerDumpWriter, &context, &recreatedNames);
  const bool writeFailed = std::ferror(file) != 0;
  const bool closeFailed = std::fclose(file) != 0;
  if (progress != nullptr) sqlite3_progress_handler(GetDatabaseHandle(), 0, nullptr, nullptr);
  if (dumpResult != 0) KLIB_LOG(1, "KLibDatabaseFiler", "SQL dump ended with code %d", dumpResult);
  if (writeFailed || closeFailed) {
    KLIB_LOG(1, "KLibDatabaseFiler", "Unable to write the SQL file %s", sqlPath.c_str());
    RemoveFile(sqlPath);
    return false;
  }

  bool copied = true;
  auto copy = std::make_unique<KLibDatabaseFiler>(GetSession());
  // The copy starts empty: a file left there by an interrupted rebuild is not built upon.
  RemoveFile(targetPath);
  try {
    copy->Open(targetPath);
    // A refused statement is shown by the replay; what it costs is judged by the row counts.
    static_cast<void>(copy->ExecuteSqlDumpFile(sqlPath, progress));
    copy->Close();
    copy->Open(targetPath);
    // A replay that lost rows (a statement refused, a dump closed by "ROLLBACK") must never
    // take the place of the file.
    const TableStats replayed = copy->GetStats();
    if (!DatabaseFilerDumpStatsMatch(original, replayed, recreatedNames)) {
      KLIB_LOG(1, "KLibDatabaseFiler", "The rebuilt copy does not hold the rows of the file: rebuild refused");
      CompareStats(original, replayed);
      copied = false;
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    copied = false;
  }
  if (copied) {
    try {
      SQLiteStatement statement(copy.get());
      statement.SqlStatement("DELETE FROM Evenements WHERE (XrefIndividuProprio IS NULL AND XrefUnionProprio IS NULL)");
    } catch (const SQLiteException& exception) {
      if (GetDatabaseVersion(GetSession(), this) > 602) {
        exception.Show("KompexSQLiteException");
        copied = false;
      }
    }
  }
  copy->CloseDatabase();
  copy.reset();
  RemoveFile(sqlPath);
  return copied;
}

// ---------------------------------------------------------------------------------------------
// Rebuild

bool KLibDatabaseFiler::RebuildFileFromDump(KLibProgressCallback* progress) {
  // The repair that ends the rebuild comes from the upgrade area: without it the file is not
  // touched (std::logic_error).
  const KLibUpgradeRegistry::RebuiltFileRepair repairRebuiltFile = KLibUpgradeRegistry::GetRebuiltFileRepair();
  const std::string databasePath = GetDatabasePathInPackage();
  const std::string sourcePath = GetSourceFilePath();
  if (databasePath.empty() || !IsOpen()) {
    KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : no open database");
    return false;
  }
  const std::string buildPath = databasePath + ".tmp";
  const std::string checkPath = databasePath + ".tmpbis";
  const std::string backupPath = databasePath + ".bak";
  constexpr int kMaxAttempts = 5;

  bool failed = false;
  bool replaced = false;
  int attempts = 0;
  try {
    for (;;) {
      failed = !DumpToNewDatabase(buildPath, progress);
      if (failed) break;
      CloseDatabase();
      if (IsOpen()) {
        KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : the connection cannot be closed");
        failed = true;
        break;
      }
      RemoveFile(checkPath);
      if (!RenameFile(buildPath, checkPath)) {
        KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : unable to move %s", buildPath.c_str());
        failed = true;
        break;
      }
      Open(checkPath);
      const bool sound = IsDatabaseOK(this);
      Close();
      if (sound) {
        RemoveFile(backupPath);
        if (!RenameFile(databasePath, backupPath)) {
          KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : unable to move %s", databasePath.c_str());
          failed = true;
          break;
        }
        if (!RenameFile(checkPath, databasePath)) {
          KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : unable to move %s", checkPath.c_str());
          if (!RenameFile(backupPath, databasePath))
            KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : unable to move %s", backupPath.c_str());
          failed = true;
          break;
        }
        replaced = true;
        break;
      }
      ++attempts;
      KLIB_LOG(2, "KLibDatabaseFiler", "RebuildFileFromDump : attempt %d gave a copy that fails verification",
               attempts);
      if (attempts >= kMaxAttempts) {
        failed = true;
        break;
      }
      // The next attempt dumps this copy.
      Open(checkPath);
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    failed = true;
  }

  // The connection ends on the database path, on the rebuilt file or on the untouched one,
  // never on a copy removed below.
  if (replaced || !IsOpen() || GetDatabasePathInPackage() != databasePath) {
    CloseDatabase();
    if (!OpenDatabase(databasePath, sourcePath)) {
      KLIB_LOG(1, "KLibDatabaseFiler", "RebuildFileFromDump : unable to open %s again", databasePath.c_str());
      failed = true;
    }
  }
  RemoveFile(buildPath);
  RemoveFile(checkPath);
  RemoveFile(buildPath + ".sql");
  if (!replaced || failed) return false;

  SQLiteStatement statement(this);
  try {
    statement.BeginTransaction();
    mFullTextIndexes.SuspendNotes();
    if (!mFullTextIndexes.ResumeNotes()) failed = true;
    mFullTextIndexes.SuspendIndividus();
    if (!mFullTextIndexes.ResumeIndividus()) failed = true;
    statement.CommitTransaction();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    statement.RollbackTransactionIfOpen();
    failed = true;
  }
  try {
    if (!repairRebuiltFile(this, progress)) failed = true;
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    failed = true;
  }
  return !failed;
}
