// Repairs of attachment groups, stored counters, literal timestamps, leftover work objects and
// notes that nothing references.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibProgressCallback.h"
#include "database/KLibRequeteRepair.h"
#include "session/KLibLog.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The text stored by mistake in place of a timestamp: the SQL call itself.
constexpr const char kRepairCountersLiteralNow[] = "datetime('now')";

// One stored counter and the link table that it counts.
struct RepairCounterKind {
  const char* table;       // record table
  const char* column;      // counter column
  const char* linkTable;   // table counted
  const char* linkColumn;  // its reference to the record
};

constexpr RepairCounterKind kRepairCounterKinds[] = {
    {"Individus", "NombreMedias", "LiensMediaIndividu", "XrefIndividu"},
    {"Individus", "NombreSources", "LiensSourceIndividu", "XrefIndividu"},
    {"Evenements", "NombreMedias", "LiensMediaEvenement", "XrefEvenement"},
    {"Evenements", "NombreTemoins", "LienIndividuEvenement", "XrefEvenement"},
    {"Evenements", "NombreSources", "LiensSourceEvenement", "XrefEvenement"},
    {"Unions", "NombreMedias", "LiensMediaUnion", "XrefUnion"},
};

// Reads (CodeID, fresh count) rows, then writes each count into the record's counter.
void RepairCountersWrite(KLibDatabaseFiler* connexion, const std::string& select, const std::string& table,
                         const std::string& column) {
  std::vector<std::pair<int, int>> rows;
  {
    SQLiteStatement statement(connexion);
    statement.Sql(select);
    while (statement.FetchRow()) rows.push_back({statement.GetColumnInt(0), statement.GetColumnInt(1)});
    statement.Finalize();
  }
  if (rows.empty()) return;
  SQLiteStatement update(connexion);
  update.Sql("UPDATE " + QuoteSQLIdentifier(table) + " SET " + QuoteSQLIdentifier(column) + " = ?1 WHERE CodeID = ?2");
  for (const auto& [codeId, count] : rows) {
    update.BindInt(1, count);
    update.BindInt(2, codeId);
    update.Execute();
    update.ClearBindings();
    update.Reset();
  }
  update.Finalize();
}

// The tables holding a DateModification column, each with whether it also has DateCreation.
std::vector<std::pair<std::string, bool>> RepairCountersTimestampTables(KLibDatabaseFiler* connexion) {
  std::vector<std::pair<std::string, bool>> tables;
  SQLiteStatement statement(connexion);
  statement.Sql(
      "SELECT m.name tableName, sum(col.name = 'DateCreation') hasCreation FROM sqlite_master AS m, "
      "pragma_table_info (m.name) AS col WHERE m.type = 'table' AND col.name IN ('DateCreation', 'DateModification') "
      "GROUP BY m.name HAVING sum(col.name = 'DateModification') > 0 ORDER BY m.name");
  while (statement.FetchRow())
    tables.push_back({statement.GetColumnString("tableName"), statement.GetColumnInt("hasCreation") > 0});
  statement.Finalize();
  return tables;
}

}  // namespace

// ---- Attachment groups ----

bool KLibRequeteRepair::RepairRattachements() {
  bool result = true;
  static const char* const kTables[][2] = {
      {"Noms", "Nom"}, {"Prenoms", "Prenom"}, {"Professions", "Profession"}, {"Lieux", "Lieu"}};
  for (const auto& entry : kTables) {
    const std::string table = QuoteSQLIdentifier(entry[0]);
    const std::string x = QuoteSQLIdentifier(std::string("XrefRattachement") + entry[1]);
    try {
      SQLiteStatement statement(mConnexion);
      // A group of one record (a head alone, or a record whose head left) is dissolved.
      statement.SqlStatement("UPDATE " + table + " SET " + x + " = NULL WHERE " + x + " IN ( SELECT " + x + " FROM " +
                             table + " WHERE " + x + " > 0 GROUP BY " + x + " HAVING count(CodeID) = 1 )");
      // A group whose head is not among its members is headed by its smallest member.
      statement.SqlStatement("UPDATE " + table + " SET " + x + " = heads.head FROM ( SELECT " + x +
                             " AS grp, min(CodeID) AS head FROM " + table + " WHERE " + x + " NOT NULL GROUP BY " + x +
                             " HAVING count(CodeID) > 1 AND sum(CodeID = " + x + ") = 0 ) AS heads WHERE " + table +
                             "." + x + " = heads.grp");
    } catch (SQLiteException& exception) {
      HandleException(exception);
      result = false;
    }
  }
  return result;
}

// ---- Counters ----

bool KLibRequeteRepair::RecomputeCounters(KLibProgressCallback* progress) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    int persons = 0;
    int events = 0;
    int unions = 0;
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT (SELECT count(*) FROM Individus) as nbIndividus, (SELECT count(*) FROM Unions) as nbUnions, "
          "(SELECT count(*) FROM Evenements) as nbEvents");
      if (statement.FetchRow()) {
        persons = statement.GetColumnInt("nbIndividus");
        unions = statement.GetColumnInt("nbUnions");
        events = statement.GetColumnInt("nbEvents");
      }
      statement.Finalize();
    }
    const int total = persons + events + unions;

    // Unions of a person that have both partners, each union counted, as the counting triggers
    // and the union-count upgrade step count them (two unions of one couple count twice).
    RepairCountersWrite(
        mConnexion,
        "WITH fresh AS ( SELECT p, count(*) cnt FROM ( SELECT CodeID, XrefEpoux AS p FROM Unions WHERE XrefEpoux > 0 "
        "AND XrefEpouse > 0 UNION SELECT CodeID, XrefEpouse AS p FROM Unions WHERE XrefEpoux > 0 AND XrefEpouse > 0 ) "
        "GROUP BY p ) SELECT i.CodeID, ifnull(fresh.cnt, 0) FROM Individus i LEFT JOIN fresh ON fresh.p = i.CodeID "
        "WHERE i.CodeID > 0 AND ifnull(i.NombreUnions, 0) <> ifnull(fresh.cnt, 0)",
        "Individus", "NombreUnions");
    for (const RepairCounterKind& kind : kRepairCounterKinds) {
      const std::string table = QuoteSQLIdentifier(kind.table);
      const std::string column = QuoteSQLIdentifier(kind.column);
      const std::string link = QuoteSQLIdentifier(kind.linkColumn);
      RepairCountersWrite(mConnexion,
                          "SELECT r.CodeID, ifnull(fresh.cnt, 0) FROM " + table + " r LEFT JOIN ( SELECT " + link +
                              " AS owner, count(*) cnt FROM " + QuoteSQLIdentifier(kind.linkTable) + " WHERE " + link +
                              " IS NOT NULL GROUP BY " + link + " ) AS fresh ON fresh.owner = r.CodeID WHERE r.CodeID > "
                              "0 AND ifnull(r." + column + ", 0) <> ifnull(fresh.cnt, 0)",
                          kind.table, kind.column);
      // One message per kind of record, once its counters are done.
      const std::string done = kind.column;
      if (std::string(kind.table) == "Individus" && done == "NombreSources")
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_INDIVIDUS", persons, persons, persons, total);
      else if (std::string(kind.table) == "Evenements" && done == "NombreSources")
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_EVENEMENTS", events, events, persons + events, total);
      else if (std::string(kind.table) == "Unions")
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_UNIONS", unions, unions, total, total);
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteRepair::CountUnions(int xrefIndividu) {
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT count(*) FROM Unions WHERE ( XrefEpoux = ?1 OR XrefEpouse = ?1 ) AND XrefEpoux > 0 AND XrefEpouse > 0");
    statement.BindInt(1, xrefIndividu);
    if (statement.FetchRow()) count = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return count;
}

int KLibRequeteRepair::CountMedias(const std::string& kind, int codeId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT (*) as nombreMedias FROM " + QuoteSQLIdentifier("LiensMedia" + kind) + " WHERE " +
                  QuoteSQLIdentifier("Xref" + kind) + " = ?1");
    statement.BindInt(1, codeId);
    const int count = statement.FetchRow() ? statement.GetColumnInt("nombreMedias") : 0;
    statement.Finalize();
    return count;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteRepair::CountSources(const std::string& kind, int codeId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT (*) as nombreSources FROM " + QuoteSQLIdentifier("LiensSource" + kind) + " WHERE " +
                  QuoteSQLIdentifier("Xref" + kind) + " = ?1");
    statement.BindInt(1, codeId);
    const int count = statement.FetchRow() ? statement.GetColumnInt("nombreSources") : 0;
    statement.Finalize();
    return count;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

int KLibRequeteRepair::CountTemoins(int xrefEvenement) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT (*) as nombreTemoins FROM LienIndividuEvenement WHERE XrefEvenement = ?1");
    statement.BindInt(1, xrefEvenement);
    const int count = statement.FetchRow() ? statement.GetColumnInt("nombreTemoins") : 0;
    statement.Finalize();
    return count;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

bool KLibRequeteRepair::UpdateNombreUnionsIndividu(int codeId, int count) {
  return Update("Individus", {{"NombreUnions", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreMediasIndividu(int codeId, int count) {
  return Update("Individus", {{"NombreMedias", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreSourcesIndividu(int codeId, int count) {
  return Update("Individus", {{"NombreSources", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreMediasEvenement(int codeId, int count) {
  return Update("Evenements", {{"NombreMedias", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreTemoinsEvenement(int codeId, int count) {
  return Update("Evenements", {{"NombreTemoins", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreSourcesEvenement(int codeId, int count) {
  return Update("Evenements", {{"NombreSources", KLib::KLibAnyObject(count)}}, codeId);
}

bool KLibRequeteRepair::UpdateNombreMediasUnion(int codeId, int count) {
  return Update("Unions", {{"NombreMedias", KLib::KLibAnyObject(count)}}, codeId);
}

// ---- Literal timestamps ----

bool KLibRequeteRepair::HasLiteralTimestamps() {
  try {
    for (const auto& [table, hasCreation] : RepairCountersTimestampTables(mConnexion)) {
      const std::string quoted = QuoteSQLIdentifier(table);
      SQLiteStatement statement(mConnexion);
      statement.Sql("SELECT EXISTS ( SELECT 1 FROM " + quoted + " WHERE " +
                    (hasCreation ? std::string("DateCreation = ?1 OR ") : std::string()) +
                    "DateModification = ?1 ) AS nb");
      statement.BindString(1, kRepairCountersLiteralNow);
      const bool found = statement.FetchRow() && statement.GetColumnInt("nb") > 0;
      statement.Finalize();
      if (found) return true;
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
  }
  return false;
}

bool KLibRequeteRepair::RepairLiteralTimestamps() {
  try {
    for (const auto& [table, hasCreation] : RepairCountersTimestampTables(mConnexion)) {
      const std::string quoted = QuoteSQLIdentifier(table);
      SQLiteStatement statement(mConnexion);
      for (const char* column : {"DateCreation", "DateModification"}) {
        if (!hasCreation && std::string(column) == "DateCreation") continue;
        statement.Sql("UPDATE " + quoted + " SET " + column + " = datetime('now') WHERE " + column + " = ?1");
        statement.BindString(1, kRepairCountersLiteralNow);
        statement.Execute();
        statement.Finalize();
      }
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

// ---- Leftover work tables and views ----

bool KLibRequeteRepair::DropTemporaryObjects(KLibProgressCallback* progress) {
  bool result = true;
  for (const char* pattern :
       {"Recherche_Array%", "Ascendance_Requester%", "Descendance_Requester%", "multi_%", "find_replace%"})
    result = DropObjectsLike(pattern, progress, false) && result;
  return DropObjectsLike("Vue%", progress, true) && result;
}

bool KLibRequeteRepair::DropObjectsLike(const std::string& pattern, KLibProgressCallback* progress, bool views) {
  bool result = true;
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  std::vector<std::string> commands;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT name FROM sqlite_master WHERE name LIKE ?1");
    statement.BindString(1, pattern);
    while (statement.FetchRow())
      commands.push_back((views ? "DROP VIEW IF EXISTS " : "DROP TABLE IF EXISTS ") +
                         QuoteSQLIdentifier(statement.GetColumnString("name")));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    result = false;
  }
  try {
    const size_t count = commands.size();
    for (size_t i = 0; i < count; ++i) {
      if (i % 50 == 0)
        NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_ELEMENT_TRAITE",
                             static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0), -1, 0,
                             0);
      SQLiteStatement statement(mConnexion);
      statement.Exec(commands[i]);
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    result = false;
  }
  try {
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return result;
}

// ---- Orphan notes ----

bool KLibRequeteRepair::DeleteOrphanNotes() {
  SQLiteStatement transaction(mConnexion);
  try {
    // Every column that may hold a note: the foreign keys of the schema whose parent is Notes,
    // and the known note columns of the current schema (for a file whose tables lack the key).
    std::set<std::pair<std::string, std::string>> references;
    for (const std::vector<std::string>& key : ForeignKeysTo("Notes"))
      if (key[2].empty() || key[2] == "CodeID" || key[2] == "CodeId") references.insert({key[0], key[1]});
    static const char* const kKnown[][2] = {
        {"Individus", "XrefNote"},   {"Individus", "XrefNoteRecherche"},    {"Repositories", "XrefNote"},
        {"Adresses", "XrefNote"},    {"Noms", "XrefNote"},                  {"Unions", "XrefNote"},
        {"Sources", "XrefNote"},     {"Sources", "XrefNoteTranscription"}, {"Lieux", "XrefNote"},
        {"Evenements", "XrefNote"},  {"LiensSourceEvenement", "XrefNote"}, {"LiensSourceEvenement", "XrefNoteTranscription"},
        {"LiensSourceIndividu", "XrefNote"}, {"LiensSourceIndividu", "XrefNoteTranscription"},
        {"Prenoms", "XrefNote"},     {"Professions", "XrefNote"},           {"Medias", "XrefNote"},
        {"RechercheEvenement", "XrefNote"}};
    {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT count(*) FROM sqlite_master AS m, pragma_table_info(m.name) AS col WHERE m.type = 'table' AND "
          "m.name = ?1 AND col.name = ?2");
      for (const auto& known : kKnown) {
        statement.BindString(1, known[0]);
        statement.BindString(2, known[1]);
        if (statement.FetchRow() && statement.GetColumnInt(0) > 0) references.insert({known[0], known[1]});
        statement.Reset();
        statement.ClearBindings();
      }
      statement.Finalize();
    }
    std::string referenced;
    for (const auto& [table, column] : references) {
      if (!referenced.empty()) referenced += " UNION ";
      const std::string c = QuoteSQLIdentifier(column);
      referenced += "SELECT " + c + " FROM " + QuoteSQLIdentifier(table) + " WHERE " + c + " IS NOT NULL";
    }
    const std::string orphans =
        referenced.empty() ? std::string("SELECT CodeID FROM Notes")
                           : "SELECT CodeID FROM Notes WHERE CodeID NOT IN ( " + referenced + " )";
    // The search table has no trigger of its own: its rows go with the notes, in one savepoint.
    transaction.BeginTransaction();
    SQLiteStatement statement(mConnexion);
    const bool hasFullText =
        statement.FirstValueInt("SELECT count(*) FROM sqlite_master WHERE name = 'NotesFullText'", 0) > 0;
    if (hasFullText) statement.Exec("DELETE FROM NotesFullText WHERE XrefNote IN ( " + orphans + " )");
    statement.Exec("DELETE FROM Notes WHERE CodeID IN ( " + orphans + " )");
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    transaction.RollbackTransactionIfOpen();
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}
