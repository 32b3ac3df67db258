// Repairs of attachment groups, stored counters, literal timestamps, leftover work objects and
// notes that nothing references.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibRequeteRepair.h"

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

// The tables holding a DateModification column, each with whether it also has DateCreation.
constexpr const char kRepairCountersTimestampTablesSql[] =
    "SELECT m.name tableName, sum(col.name = 'DateCreation') hasCreation FROM sqlite_master AS m, "
    "pragma_table_info (m.name) AS col WHERE m.type = 'table' AND col.name IN ('DateCreation', 'DateModification') "
    "GROUP BY m.name HAVING sum(col.name = 'DateModification') > 0 ORDER BY m.name";

// Counts the link rows of one record: "LiensMedia" or "LiensSource" + kind (Individu,
// Evenement, Union), by their column "Xref" + kind bound as ?1.
std::string RepairCountersLinksSql(const char* linkTablePrefix, const std::string& kind) {
  return "SELECT COUNT (*) FROM " + QuoteSQLIdentifier(linkTablePrefix + kind) + " WHERE " +
         QuoteSQLIdentifier("Xref" + kind) + " = ?1";
}

// The (table, has DateCreation) rows of kRepairCountersTimestampTablesSql.
std::vector<std::pair<std::string, bool>> RepairCountersTimestampTables(KLibRequeteRows rows) {
  std::vector<std::pair<std::string, bool>> tables;
  while (rows.Next()) tables.push_back({rows->GetColumnString("tableName"), rows->GetColumnInt("hasCreation") > 0});
  return tables;
}

}  // namespace

// ---- Attachment groups ----

bool KLibRequeteRepair::RepairRattachements() {
  bool result = true;
  static const char* const kTables[][2] = {
      {"Noms", "Nom"}, {"Prenoms", "Prenom"}, {"Professions", "Profession"}, {"Lieux", "Lieu"}};
  // A table that fails does not stop the others.
  for (const auto& entry : kTables) {
    const std::string table = QuoteSQLIdentifier(entry[0]);
    const std::string x = QuoteSQLIdentifier(std::string("XrefRattachement") + entry[1]);
    result = Guard([&] {
      // A group of one record (a head alone, or a record whose head left) is dissolved.
      Execute("UPDATE " + table + " SET " + x + " = NULL WHERE " + x + " IN ( SELECT " + x + " FROM " + table +
              " WHERE " + x + " > 0 GROUP BY " + x + " HAVING count(CodeID) = 1 )");
      // A group whose head is not among its members is headed by its smallest member.
      Execute("UPDATE " + table + " SET " + x + " = heads.head FROM ( SELECT " + x + " AS grp, min(CodeID) AS head FROM " +
              table + " WHERE " + x + " NOT NULL GROUP BY " + x + " HAVING count(CodeID) > 1 AND sum(CodeID = " + x +
              ") = 0 ) AS heads WHERE " + table + "." + x + " = heads.grp");
    }) && result;
  }
  return result;
}

// ---- Counters ----

bool KLibRequeteRepair::RecomputeCounters(KLibProgressCallback* progress) {
  return GuardTransaction([&] {
    int persons = 0;
    int events = 0;
    int unions = 0;
    {
      KLibRequeteRows rows = Select(
          "SELECT (SELECT count(*) FROM Individus) as nbIndividus, (SELECT count(*) FROM Unions) as nbUnions, "
          "(SELECT count(*) FROM Evenements) as nbEvents");
      if (rows.Next()) {
        persons = rows->GetColumnInt("nbIndividus");
        unions = rows->GetColumnInt("nbUnions");
        events = rows->GetColumnInt("nbEvents");
      }
    }
    const int total = persons + events + unions;
    // Writes the fresh count of each (CodeID, fresh count) row of select into the record's
    // counter, in one statement.
    const auto write = [this](const std::string& select, const std::string& table, const std::string& column) {
      const std::string quoted = QuoteSQLIdentifier(table);
      Execute("WITH counted ( id, cnt ) AS ( " + select + " ) UPDATE " + quoted + " SET " +
              QuoteSQLIdentifier(column) + " = counted.cnt FROM counted WHERE " + quoted + ".CodeID = counted.id");
    };

    // Unions of a person that have both partners, each union counted, as the counting triggers
    // and the union-count upgrade step count them (two unions of one couple count twice).
    write("WITH fresh AS ( SELECT p, count(*) cnt FROM ( SELECT CodeID, XrefEpoux AS p FROM Unions WHERE XrefEpoux > 0 "
          "AND XrefEpouse > 0 UNION SELECT CodeID, XrefEpouse AS p FROM Unions WHERE XrefEpoux > 0 AND XrefEpouse > 0 ) "
          "GROUP BY p ) SELECT i.CodeID, ifnull(fresh.cnt, 0) FROM Individus i LEFT JOIN fresh ON fresh.p = i.CodeID "
          "WHERE i.CodeID > 0 AND ifnull(i.NombreUnions, 0) <> ifnull(fresh.cnt, 0)",
          "Individus", "NombreUnions");
    for (const RepairCounterKind& kind : kRepairCounterKinds) {
      const std::string table = QuoteSQLIdentifier(kind.table);
      const std::string column = QuoteSQLIdentifier(kind.column);
      const std::string link = QuoteSQLIdentifier(kind.linkColumn);
      write("SELECT r.CodeID, ifnull(fresh.cnt, 0) FROM " + table + " r LEFT JOIN ( SELECT " + link +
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
  });
}

int KLibRequeteRepair::CountUnions(int xrefIndividu) {
  return Guard(0, [&] {
    return QueryInt(
        "SELECT count(*) FROM Unions WHERE ( XrefEpoux = ?1 OR XrefEpouse = ?1 ) AND XrefEpoux > 0 AND XrefEpouse > 0",
        xrefIndividu);
  });
}

int KLibRequeteRepair::CountMedias(const std::string& kind, int codeId) {
  return Guard(0, [&] { return QueryInt(RepairCountersLinksSql("LiensMedia", kind), codeId); });
}

int KLibRequeteRepair::CountSources(const std::string& kind, int codeId) {
  return Guard(0, [&] { return QueryInt(RepairCountersLinksSql("LiensSource", kind), codeId); });
}

int KLibRequeteRepair::CountTemoins(int xrefEvenement) {
  return Guard(0, [&] {
    return QueryInt("SELECT COUNT (*) as nombreTemoins FROM LienIndividuEvenement WHERE XrefEvenement = ?1",
                    xrefEvenement);
  });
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
  // Failures are shown whatever the rethrow flag.
  return GuardLogOnly(false, [&] {
    for (const auto& [table, hasCreation] :
         RepairCountersTimestampTables(Select(kRepairCountersTimestampTablesSql))) {
      const std::string sql = "SELECT EXISTS ( SELECT 1 FROM " + QuoteSQLIdentifier(table) + " WHERE " +
                              (hasCreation ? std::string("DateCreation = ?1 OR ") : std::string()) +
                              "DateModification = ?1 ) AS nb";
      if (QueryInt(sql, kRepairCountersLiteralNow) > 0) return true;
    }
    return false;
  });
}

bool KLibRequeteRepair::RepairLiteralTimestamps() {
  // Failures are shown whatever the rethrow flag.
  return GuardLogOnly([&] {
    for (const auto& [table, hasCreation] :
         RepairCountersTimestampTables(Select(kRepairCountersTimestampTablesSql))) {
      const std::string quoted = QuoteSQLIdentifier(table);
      for (const char* column : {"DateCreation", "DateModification"}) {
        if (!hasCreation && std::string(column) == "DateCreation") continue;
        Execute("UPDATE " + quoted + " SET " + column + " = datetime('now') WHERE " + column + " = ?1",
                kRepairCountersLiteralNow);
      }
    }
  });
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
  // Failures are shown whatever the rethrow flag. A drop that fails stops the drops after it,
  // and the savepoint keeps those done before it.
  bool dropped = false;
  const bool committed = GuardTransactionLogOnly([&] {
    dropped = GuardLogOnly([&] {
      std::vector<std::string> commands;
      {
        KLibRequeteRows rows = Select("SELECT name FROM sqlite_master WHERE name LIKE ?1", pattern);
        while (rows.Next())
          commands.push_back((views ? "DROP VIEW IF EXISTS " : "DROP TABLE IF EXISTS ") +
                             QuoteSQLIdentifier(rows->GetColumnString("name")));
      }
      const size_t count = commands.size();
      for (size_t i = 0; i < count; ++i) {
        if (i % 50 == 0)
          NotifyRepairProgress(progress, "KVLOC_KELVORA_FICHIER_MAJ_ELEMENT_TRAITE",
                               static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 100.0), -1, 0,
                               0);
        ExecuteScript(commands[i]);
      }
    });
  });
  return committed && dropped;
}

// ---- Orphan notes ----

bool KLibRequeteRepair::DeleteOrphanNotes() {
  // Failures are shown whatever the rethrow flag; the notes and their search rows go in one
  // savepoint, rolled back on failure.
  return GuardTransactionLogOnly([&] {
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
    for (const auto& known : kKnown) {
      if (QueryInt("SELECT count(*) FROM sqlite_master AS m, pragma_table_info(m.name) AS col WHERE m.type = 'table' "
                   "AND m.name = ?1 AND col.name = ?2",
                   known[0], known[1]) > 0)
        references.insert({known[0], known[1]});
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
    // The search table has no trigger of its own: its rows go with the notes.
    if (QueryInt("SELECT count(*) FROM sqlite_master WHERE name = 'NotesFullText'") > 0)
      Execute(KLibUncachedSql{"DELETE FROM NotesFullText WHERE XrefNote IN ( " + orphans + " )"});
    Execute(KLibUncachedSql{"DELETE FROM Notes WHERE CodeID IN ( " + orphans + " )"});
  });
}
