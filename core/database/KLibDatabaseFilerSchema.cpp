// Schema comparison of a family file with a reference, table rebuilds, the walk of the named
// upgrade steps, and the schema repair that brings a file to the reference schema.

#include <algorithm>
#include <ctime>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibSchemaDifferences.h"
#include "database/KLibUpgradeStep.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

bool DatabaseFilerSchemaContains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The stored CREATE text of an SQL list: the second text of a two-text list, the only text
// otherwise.
const std::string& DatabaseFilerSchemaStoredText(const std::vector<std::string>& sqlList) {
  return sqlList.back();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Comparison

bool KLibDatabaseFiler::CompareDataBaseSchema(KLibDatabaseFiler* reference, KLibSchemaDifferences& differences) {
  bool differs = false;
  KLibSchemaMap referenceColumns, fileColumns, referenceSql, fileSql;
  reference->ReadDataBaseSchema(referenceColumns, "table", "column", "");
  ReadDataBaseSchema(fileColumns, "table", "column", "");
  reference->ReadDataBaseSchema(referenceSql, "table", "sql", "");
  ReadDataBaseSchema(fileSql, "table", "sql", "");

  KLibSchemaMap tablesToRebuild = referenceColumns;
  KLibSchemaMap missingColumns, missingTables;

  KLIB_LOG(3, "KLibDatabaseFiler", "Debut de comparaison pour le fichier");

  for (const auto& [table, referenceList] : referenceColumns) {
    const auto fileEntry = fileColumns.find(table);
    const std::vector<std::string> empty;
    const std::vector<std::string>& fileList = fileEntry != fileColumns.end() ? fileEntry->second : empty;

    if (!fileList.empty()) {
      bool tableDiffers = false;
      std::vector<std::string>& copied = tablesToRebuild[table];
      long k = 0;
      for (size_t i = 0; i < referenceList.size(); ++i, ++k) {
        const std::string& wanted = referenceList[i];
        const std::string found = i < fileList.size() ? fileList[i] : std::string();
        if (!found.empty() && found == wanted) continue;
        if (!DatabaseFilerSchemaContains(fileList, wanted)) {
          missingColumns[table].push_back(wanted);
          KLIB_LOG(3, "KLibDatabaseFiler", "La colonne %s de la table %s est manquante", wanted.c_str(),
                   table.c_str());
          copied.erase(copied.begin() + k);
          --k;
        } else {
          KLIB_LOG(3, "KLibDatabaseFiler", "La colonne %s de la table %s n'est pas au même index", wanted.c_str(),
                   table.c_str());
        }
        differs = true;
        tableDiffers = true;
      }
      if (!tableDiffers) {
        // Same columns in the same order: rebuilt only for another CREATE text, which alone
        // does not make the schemas differ.
        const auto fileText = fileSql.find(table);
        const auto referenceText = referenceSql.find(table);
        const bool sameText = fileText != fileSql.end() && referenceText != referenceSql.end() &&
                              fileText->second == referenceText->second;
        if (sameText) tablesToRebuild.erase(table);
      }
    } else if (table.find('_') == std::string::npos) {
      KLIB_LOG(2, "KLibDatabaseFiler", "ATTENTION : La table %s n'existe pas dans le fichier", table.c_str());
      differs = true;
      missingTables[table] = {};
      tablesToRebuild.erase(table);
    } else {
      tablesToRebuild.erase(table);
    }
  }

  KLibSchemaMap referenceIndexes, fileIndexes;
  reference->ReadDataBaseSchema(referenceIndexes, "index", "sql", "");
  ReadDataBaseSchema(fileIndexes, "index", "sql", "");
  KLibSchemaMap missingIndexes;
  for (const auto& [name, sqlList] : referenceIndexes) {
    if (fileIndexes.count(name) == 0) missingIndexes[name] = sqlList;
  }
  if (!missingIndexes.empty()) differs = true;

  KLibSchemaMap referenceTriggers, fileTriggers;
  reference->ReadDataBaseSchema(referenceTriggers, "trigger", "sql", "");
  ReadDataBaseSchema(fileTriggers, "trigger", "sql", "");
  KLibSchemaMap triggersToCreate;
  for (const auto& [name, sqlList] : referenceTriggers) {
    const auto fileTrigger = fileTriggers.find(name);
    const bool same = fileTrigger != fileTriggers.end() && !fileTrigger->second.empty() &&
                      !fileTrigger->second.front().empty() && !sqlList.empty() &&
                      fileTrigger->second.front() == sqlList.front();
    if (!same) triggersToCreate[name] = sqlList;
  }
  if (!triggersToCreate.empty()) differs = true;

  reference->CloseDatabase();

  differences.Clear();
  if (differs) {
    differences.Append(tablesToRebuild);
    differences.Append(missingColumns);
    differences.Append(missingTables);
    differences.Append(referenceSql);
    differences.Append(missingIndexes);
    differences.Append(triggersToCreate);
    differences.Append(referenceColumns);
  }
  return differs;
}

// ---------------------------------------------------------------------------------------------
// Table rebuild

bool KLibDatabaseFiler::RebuildTable(int fromVersion, const std::string& tableName, const std::string& createText,
                                     const std::vector<std::string>& columns) {
  SQLiteStatement statement(this);
  // Renaming a table must not rewrite the references that other tables make to it, and the
  // copy must not be checked row by row against tables that are being rebuilt too.
  const bool switchPragmas = fromVersion > 504;
  if (switchPragmas) {
    try {
      statement.Exec("PRAGMA foreign_keys = off");
      statement.Exec("PRAGMA legacy_alter_table = on");
    } catch (const SQLiteException&) {
      return false;
    }
  }
  auto restorePragmas = [&statement, switchPragmas]() {
    if (!switchPragmas) return true;
    try {
      statement.Exec("PRAGMA legacy_alter_table = off");
      statement.Exec("PRAGMA foreign_keys = on");
    } catch (const SQLiteException&) {
      return false;
    }
    return true;
  };

  KLibSchemaMap indexes, triggers;
  ReadDataBaseSchema(indexes, "index", "sql", tableName);
  ReadDataBaseSchema(triggers, "trigger", "sql", tableName);

  const std::string temporaryName = tableName + std::to_string(static_cast<long long>(std::time(nullptr)));
  try {
    // The highest identifier ever given by an AUTOINCREMENT table: identifiers of deleted rows
    // must not come back after the rebuild.
    long long sequence = -1;
    if (TableExists("sqlite_sequence")) {
      statement.Sql("SELECT seq FROM sqlite_sequence WHERE name = ?");
      statement.BindString(1, tableName);
      if (statement.FetchRow()) sequence = statement.GetColumnInt64(0);
      statement.Finalize();
    }

    statement.Exec("ALTER TABLE " + QuoteSQLIdentifier(tableName) + " RENAME TO " +
                   QuoteSQLIdentifier(temporaryName));
    ExecuteSingleStatement(createText);

    std::string names;
    for (const std::string& column : columns) {
      if (column.empty()) continue;
      if (!names.empty()) names += ",";
      names += QuoteSQLIdentifier(column);
    }
    // A table that shares no column with the new one has no data to keep.
    if (!names.empty()) {
      statement.Exec("INSERT INTO " + QuoteSQLIdentifier(tableName) + " (" + names + " ) SELECT " + names +
                     " FROM " + QuoteSQLIdentifier(temporaryName));
    }
    statement.Exec("DROP TABLE " + QuoteSQLIdentifier(temporaryName));
    if (sequence > 0 && TableExists("sqlite_sequence")) {
      statement.Sql("UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2 AND seq < ?1");
      statement.BindInt64(1, sequence);
      statement.BindString(2, tableName);
      statement.Execute();
      statement.Finalize();
      statement.Sql("INSERT INTO sqlite_sequence ( name, seq ) SELECT ?2, ?1 WHERE NOT EXISTS "
                    "( SELECT 1 FROM sqlite_sequence WHERE name = ?2 )");
      statement.BindInt64(1, sequence);
      statement.BindString(2, tableName);
      statement.Execute();
      statement.Finalize();
    }
    // The texts of the file's own indexes and triggers run one statement at a time.
    for (const auto& index : indexes) ExecuteSingleStatement(index.second.front());
    for (const auto& trigger : triggers) ExecuteSingleStatement(DatabaseFilerSchemaStoredText(trigger.second));
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    // The connection must not be left without its foreign keys.
    restorePragmas();
    return false;
  }
  return restorePragmas();
}

// ---------------------------------------------------------------------------------------------
// Steps and triggers

bool KLibDatabaseFiler::ExecuteCallbacks(const KLibUpgradeStepTable* table, int fromVersion, int toVersion) {
  if (table == nullptr) return true;
  for (const KLibUpgradeStep& step : *table) {
    mUpgradeLog.AddLog(step.second, fromVersion, toVersion);
    bool applied = false;
    const bool succeeded =
        step.first(this, fromVersion, toVersion, GetDocumentCallback(), GetProgressCallback(), applied);
    if (!succeeded) {
      if (applied) {
        mUpgradeLog.SetLastStatus(2);
        KLIB_LOG(3, "KLibDatabaseFiler", "***Repair Fail %s", step.second.c_str());
      }
      return false;
    }
    if (applied) {
      mUpgradeLog.SetLastStatus(1);
      KLIB_LOG(3, "KLibDatabaseFiler", "Repair Success %s", step.second.c_str());
    }
  }
  return true;
}

bool KLibDatabaseFiler::CleanAllTriggers(SQLiteStatement& statement) {
  KLibSchemaMap triggers;
  ReadDataBaseSchema(triggers, "trigger", "sql", "");
  try {
    for (const auto& trigger : triggers) statement.Exec("DROP TRIGGER IF EXISTS " + QuoteSQLIdentifier(trigger.first));
  } catch (...) {
    KLIB_LOG(1, "KLibDatabaseFiler", "CleanAllTriggers fail");
    return false;
  }
  KLIB_LOG(3, "KLibDatabaseFiler", "CleanAllTriggers success");
  return true;
}

// ---------------------------------------------------------------------------------------------
// Schema repair

bool KLibDatabaseFiler::RepairDataBaseSchema(const KLibSchemaDifferences& differences,
                                             const std::string& computeScript, const std::string& dateScript,
                                             const std::string& mainEventsScript,
                                             const KLibUpgradeStepTable* stepsBefore,
                                             const KLibUpgradeStepTable* stepsAfter, int fromVersion, int toVersion) {
  const KLibSchemaMap& tablesToRebuild = differences.GetSlot(KLibSchemaDifferences::kTablesToRebuild);
  const KLibSchemaMap& missingTables = differences.GetSlot(KLibSchemaDifferences::kMissingTables);
  const KLibSchemaMap& referenceSql = differences.GetSlot(KLibSchemaDifferences::kReferenceTableSql);
  const KLibSchemaMap& missingIndexes = differences.GetSlot(KLibSchemaDifferences::kMissingIndexes);
  const KLibSchemaMap& referenceColumns = differences.GetSlot(KLibSchemaDifferences::kReferenceColumns);

  SQLiteStatement statement(this);

  if (!ExecuteCallbacks(stepsBefore, fromVersion, toVersion)) return false;
  if (!CleanAllTriggers(statement)) return false;

  // First rebuild: the relaxed text where the table has one, with the columns the file had.
  for (const auto& [table, columns] : tablesToRebuild) {
    const auto sqlList = referenceSql.find(table);
    if (sqlList == referenceSql.end() || sqlList->second.empty()) {
      KLIB_LOG(1, "KLibDatabaseFiler", "RepairDataBaseSchema : pas de texte pour la table %s", table.c_str());
      return false;
    }
    if (!RebuildTable(fromVersion, table, sqlList->second.front(), columns)) return false;
  }

  for (const auto& missing : missingTables) {
    const auto sqlList = referenceSql.find(missing.first);
    if (sqlList == referenceSql.end() || sqlList->second.empty()) {
      KLIB_LOG(1, "KLibDatabaseFiler", "RepairDataBaseSchema : pas de texte pour la table %s", missing.first.c_str());
      return false;
    }
    try {
      ExecuteSingleStatement(DatabaseFilerSchemaStoredText(sqlList->second));
    } catch (const SQLiteException& exception) {
      // A table the file cannot have leaves it short of the schema: the repair has failed.
      exception.Show("KompexSQLiteException");
      return false;
    }
  }

  // Without its triggers the file would no longer keep its computed columns.
  if (!ExecuteSqlFile(computeScript, nullptr)) return false;

  {
    SQLiteStatement transaction(this);
    transaction.BeginTransaction();
    bool succeeded = false;
    try {
      succeeded = ExecuteCallbacks(stepsAfter, fromVersion, toVersion);
    } catch (...) {
      transaction.RollbackTransactionIfOpen();
      throw;
    }
    if (!succeeded) {
      transaction.RollbackTransaction();
      return false;
    }
    transaction.CommitTransaction();
  }

  // Second rebuild of the tables that had the relaxed text: the stored text, every column.
  for (const auto& entry : tablesToRebuild) {
    const auto sqlList = referenceSql.find(entry.first);
    if (sqlList->second.size() != 2) continue;
    const auto columns = referenceColumns.find(entry.first);
    if (columns == referenceColumns.end()) return false;
    if (!RebuildTable(fromVersion, entry.first, sqlList->second[1], columns->second)) return false;
  }

  for (const auto& index : missingIndexes) {
    try {
      ExecuteSingleStatement(index.second.front());
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      return false;
    }
  }

  // As CreateTriggersDateMaj, with its result.
  const bool datesMade = ExecuteSqlFile(dateScript.empty() ? std::string("createTriggersDateMaj") : dateScript, nullptr);
  SetModificationDateUpdateEnabled(true);
  if (!datesMade) return false;

  if (!mainEventsScript.empty() && !ExecuteSqlFile(mainEventsScript, nullptr)) return false;
  return true;
}
