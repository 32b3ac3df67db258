// Upgrade steps of the last-version table that repair date texts (DateGed of Evenements and
// Medias, DateGED of Sources) and the values derived from dates in files of earlier versions.
//
// Every value reaches SQL as a bound parameter; the tables and columns written are taken from
// the fixed list of the three date-carrying tables, never from what a query read. A database
// error of a step's own work ends it with false, so that the conversion rolls back. A date
// text that the date reader cannot read is never emptied: it is left as stored.

#include <string>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibEvenementTypes.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "session/KLibLog.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "upgrade/KLibRequeteRepair.h"

namespace {

// A table that carries a GEDCOM date text, with the name of its date column.
struct StepsDatesTable {
  const char* table;
  const char* column;
};

// The three tables with date texts, in the order the steps walk them.
constexpr StepsDatesTable kStepsDatesTables[] = {
    {"Evenements", "DateGed"},
    {"Medias", "DateGed"},
    {"Sources", "DateGED"},
};

// A row read before it is rewritten: its CodeID and its date text.
using StepsDatesRow = std::pair<int, std::string>;

// Reads (CodeID, text) of every row of sql before anything is written, so that the updates
// never run under the statement that walks the table.
std::vector<StepsDatesRow> StepsDatesReadRows(KLibDatabaseFiler* filer, const std::string& sql) {
  std::vector<StepsDatesRow> rows;
  SQLiteStatement statement(filer);
  statement.Sql(sql);
  while (statement.FetchRow()) rows.emplace_back(statement.GetColumnInt(0), statement.GetColumnString(1));
  statement.Finalize();
  return rows;
}

// "UPDATE <table> SET <column> = ? WHERE CodeID = ?" for one of the known tables.
std::string StepsDatesUpdateSql(const StepsDatesTable& table) {
  return std::string("UPDATE ") + table.table + " SET " + table.column + " = @dateGed WHERE CodeID = @codeId";
}

// Writes a new date text through the prepared UPDATE statement.
void StepsDatesWrite(SQLiteStatement& update, const std::string& text, int codeId) {
  update.BindString(1, text);
  update.BindInt(2, codeId);
  update.Execute();
  update.ClearBindings();
  update.Reset();
}

// Sends the progress text of the date steps, formatted with (counter, total); nothing is
// built without a callback.
void StepsDatesNotify(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback, int counter, int total,
                      int maximum) {
  if (progressCallback == nullptr) return;
  KLibSession* session = filer->GetSession();
  const std::string format =
      session != nullptr ? session->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_DATE_EVENT") : std::string();
  progressCallback->NotifyProgress(StringWithFormat(format.c_str(), counter, total), counter, maximum);
}

// The condition of CorrigeDatesGedcom22: texts with a calendar escape or a phrase.
std::string StepsDatesLegacyCondition(const std::string& column) {
  return column + " LIKE '%@#%' OR " + column + " LIKE '%(%'";
}

// The condition of CorrigeDateGedcomMoisMinuscule: texts with a lower-case letter (REGEXP is
// a function of every family connection and tests a whole match of the expression).
std::string StepsDatesLowerCaseCondition(const std::string& column) {
  return column + " REGEXP '([^a-z]*[a-z].*)'";
}

// Sum over the three tables of the rows that the condition on the date column selects.
int StepsDatesCount(KLibDatabaseFiler* filer, std::string (*condition)(const std::string&)) {
  std::string sql = "SELECT ";
  bool first = true;
  for (const StepsDatesTable& table : kStepsDatesTables) {
    if (!first) sql += " + ";
    first = false;
    sql += std::string("(SELECT count(*) FROM ") + table.table + " WHERE " + condition(table.column) + ")";
  }
  SQLiteStatement statement(filer);
  return statement.FirstValueInt(sql, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool CorrigeDateGedcomAvecPoint(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                                bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 624) return true;
  applied = true;
  // The order of the rewrites: events, sources, media. Any failed rewrite fails the step: its
  // changes and those before it are rolled back with the conversion.
  static constexpr StepsDatesTable kOrder[] = {{"Evenements", "DateGed"}, {"Sources", "DateGED"}, {"Medias", "DateGed"}};
  try {
    KLibRequeteRepair repair(filer, true);
    for (const StepsDatesTable& table : kOrder) {
      if (!repair.RepairDatesWithPoint(table.table, table.column)) {
        KLIB_LOG(1, "KLibDatabaseFiler", "dates with a dot of %s not repaired", table.table);
        return false;
      }
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool CorrigeCommentaireDate(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                            KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                            bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 707) return true;
  applied = true;
  try {
    for (const StepsDatesTable& table : kStepsDatesTables) {
      const std::vector<StepsDatesRow> rows = StepsDatesReadRows(
          filer, std::string("SELECT CodeID, ") + table.column + " FROM " + table.table + " WHERE " + table.column +
                     " LIKE '%(%'");
      SQLiteStatement update(filer);
      update.Prepare(StepsDatesUpdateSql(table).c_str());
      for (const StepsDatesRow& row : rows) {
        // An opened phrase is closed; a text that ends with ")" once trimmed stays as stored.
        std::string text = StrTrim(row.second);
        const uint64_t length = LengthUTF8(text);
        if (length > 0 && SubstrUTF8(text, length - 1, 1) == ")") continue;
        text += ")";
        StepsDatesWrite(update, text, row.first);
      }
      update.Finalize();
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool CorrigeDatesPG(KLibDatabaseFiler* filer, int fromVersion, int toVersion, KLibDocumentCallback* documentCallback,
                    KLibProgressCallback* progressCallback, bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 709) return true;
  applied = true;
  // The old "no date" sort value 4000000000.0 becomes the current one of each column.
  static const char* const kStatements[] = {
      "UPDATE Individus SET MainEventNaissanceTri = 100000000000.0 WHERE MainEventNaissanceTri = 4000000000.0",
      "UPDATE Individus SET MainEventDecesTri = 100000000000.0 WHERE MainEventDecesTri = 4000000000.0",
      "UPDATE Unions SET MainEventMariageTri = 0.0 WHERE MainEventMariageTri = 4000000000.0",
      "UPDATE Evenements SET DateTri = 0.0 WHERE DateTri = 4000000000.0",
  };
  try {
    SQLiteStatement statement(filer);
    for (const char* sql : kStatements) statement.SqlStatement(sql);
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool CorrigeDatesGedcom22(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                          KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                          bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 804) return true;
  applied = true;
  // The texts of this era (calendar escapes and phrases) must be read by the date reader of
  // the 2021 versions, which this program does not carry. Rather than leave them unread or
  // rewrite them with a reader that reads them differently, the upgrade stops when there is
  // any such text; a file without one has nothing to rewrite.
  int total = 0;
  try {
    total = StepsDatesCount(filer, StepsDatesLegacyCondition);
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  if (total == 0) return true;
  KLIB_LOG(1, "KLibDatabaseFiler",
           "%d date texts with a calendar or a phrase need the legacy date reader KLibDate2021, which is not "
           "available: the file is not upgraded",
           total);
  return false;
}

bool CorrigeDateGedcomMoisMinuscule(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                    KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                                    bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 806) return true;
  try {
    const int total = StepsDatesCount(filer, StepsDatesLowerCaseCondition);
    KLibDate date(filer->GetSession());
    int counter = 0;
    for (const StepsDatesTable& table : kStepsDatesTables) {
      const std::vector<StepsDatesRow> rows =
          StepsDatesReadRows(filer, std::string("SELECT CodeID, ") + table.column + " FROM " + table.table +
                                        " WHERE " + StepsDatesLowerCaseCondition(table.column));
      SQLiteStatement update(filer);
      update.Prepare(StepsDatesUpdateSql(table).c_str());
      for (const StepsDatesRow& row : rows) {
        ++counter;
        date.Clear();
        date.SetDateGed(row.second);
        const std::string text = date.GetString(11, false, false);
        // A text the reader cannot read gives no GEDCOM form: it is kept as entered.
        if (text.empty() || text == row.second) continue;
        StepsDatesWrite(update, text, row.first);
        if (counter % 50 == 0) StepsDatesNotify(filer, progressCallback, counter, total, total);
      }
      update.Finalize();
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  applied = true;
  return true;
}

bool VerifieDatesGedcomRespectNorme(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                    KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                                    bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2305) return true;
  applied = true;
  try {
    KLibRequeteRepair repair(filer, true);
    if (!repair.RepairDatesGed(progressCallback)) {
      KLIB_LOG(1, "KLibDatabaseFiler", "date texts not rewritten in GEDCOM form");
      return false;
    }
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool CorrigeJourAnneePourDateNonGregorienne(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                            KLibDocumentCallback* documentCallback,
                                            KLibProgressCallback* progressCallback, bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2601) return true;
  applied = true;
  try {
    // Dates that begin with a calendar escape: their day of the year is that of their
    // Gregorian equivalent. Every such event is written, changed or not.
    const std::vector<StepsDatesRow> rows =
        StepsDatesReadRows(filer, "SELECT CodeID, DateGed FROM Evenements WHERE DateGed LIKE '@#%'");
    const int total = static_cast<int>(rows.size());
    SQLiteStatement update(filer);
    update.Prepare("UPDATE Evenements SET JourDeLAnnee = @jourAnnee WHERE CodeID = @codeId");
    KLibDate date(filer->GetSession());
    int counter = 0;
    for (const StepsDatesRow& row : rows) {
      ++counter;
      date.Clear();
      date.SetDateGed(row.second);
      update.BindInt(1, KLibEvenement::ComputeJourDeLAnnee(date));
      update.BindInt(2, row.first);
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (counter % 50 == 0) StepsDatesNotify(filer, progressCallback, counter, total, 0);
    }
    update.Finalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool CorrigeAgeActeNaissance(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                             KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                             bool& applied) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2602) return true;
  applied = true;
  try {
    // A birth record gives no age of the person born.
    SQLiteStatement statement(filer);
    statement.Sql("UPDATE Evenements SET AgeSurActe = '' WHERE EventType = ?");
    statement.BindInt(1, kEvtBIRT);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}
