// Integrity repairs of files of the older layout, run in the first walk of the integrity
// conversion: unions that share their identifier with a person, first names stored as CP1252
// bytes, and republican-calendar dates whose year is written "AN" and a roman numeral.
//
// These files keep a one-row table Preferences whose NextID is the next free record
// identifier. Every value reaches SQL as a bound parameter. Rows are read first and changed
// afterwards, so that no table is written while a query still walks it. A database error
// stops the step and makes it answer false: the integrity conversion then rolls back what
// the step had begun, and no half-renumbered union or half-converted name is kept.

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "session/KLibProgressCallback.h"
#include "database/KLibUpgradeSteps.h"
#include "session/KLibLog.h"
#include "session/KLibSession.h"
#include "session/KLibStringEncoding.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The steps run in the walk to the older layout's version only.
constexpr int kIntegrityDataLastTarget = 600;

// The next free record identifier of a file of the older layout: Preferences.NextID (0 when
// absent), which is then advanced by one.
int IntegrityDataNextID(KLibDatabaseFiler* filer) {
  SQLiteStatement statement(filer);
  const int next = statement.FirstValueInt("SELECT NextID FROM Preferences", 0);
  statement.Sql("UPDATE Preferences SET NextID = ?");
  statement.BindInt(1, next + 1);
  statement.ExecuteAndFinalize();
  return next;
}

void IntegrityDataNotify(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback, int count) {
  if (progressCallback == nullptr) return;
  KLibSession* session = filer->GetSession();
  const std::string format =
      session != nullptr ? session->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_MEDIAS_BUNDLE") : std::string();
  progressCallback->NotifyProgress(StringWithFormat(format, count), 0, 0);
}

// The rows (first column as integer, second as text) of a query; with bind, value is bound
// to its one parameter.
std::vector<std::pair<int, std::string>> IntegrityDataReadPairs(KLibDatabaseFiler* filer, const std::string& sql,
                                                                 bool bind, int value) {
  std::vector<std::pair<int, std::string>> rows;
  SQLiteStatement statement(filer);
  statement.Sql(sql);
  if (bind) statement.BindInt(1, value);
  while (statement.FetchRow()) rows.emplace_back(statement.GetColumnInt(0), statement.GetColumnString(1));
  statement.Finalize();
  return rows;
}

// The roman years I to XVII and their arabic numbers, in the order they are compared.
const std::vector<std::pair<std::string, std::string>>& IntegrityDataRomanYears() {
  static const std::vector<std::pair<std::string, std::string>> years = [] {
    const char* const romans[] = {"I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII", "IX",
                                  "X",  "XI",  "XII",  "XIII", "XIV", "XV", "XVI", "XVII"};
    std::vector<std::pair<std::string, std::string>> list;
    int number = 1;
    for (const char* roman : romans) list.emplace_back(roman, std::to_string(number++));
    return list;
  }();
  return years;
}

// The republican-calendar date text with its year in arabic digits; changed tells whether it
// is to be written back.
std::string IntegrityDataRewriteRepublicanYear(const std::string& stored, bool& changed) {
  changed = false;
  std::string text = StrUCD(stored);
  Trim(text);
  const size_t an = text.find("AN ");
  if (an != std::string::npos) {
    text.erase(an, 3);
    Trim(text);
    changed = true;
  }
  const size_t space = text.rfind(' ');
  const size_t wordStart = space == std::string::npos ? 0 : space + 1;
  const std::string word = text.substr(wordStart);
  if (!word.empty() && (word[0] < '0' || word[0] > '9')) {
    for (const auto& year : IntegrityDataRomanYears()) {
      if (word == year.first) {
        text = text.substr(0, wordStart) + year.second;
        changed = true;
        break;
      }
    }
  }
  return text;
}

}  // namespace

bool DuplicateIDInvidusUnions(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                              KLibDocumentCallback* documentCallback, KLibProgressCallback* progressCallback,
                              bool& applied) {
  (void)fromVersion;
  (void)documentCallback;
  if (toVersion >= kIntegrityDataLastTarget) return true;
  applied = true;
  static const char* const kRenumberUnion[] = {
      "UPDATE Unions SET CodeId = ? WHERE Unions.CodeId = ?",
      "UPDATE Individus SET CodeUnionParents = ? WHERE Individus.CodeUnionParents = ?",
      "UPDATE Evenements SET CodeProprietaire = ? WHERE Evenements.CodeProprietaire = ? AND Evenements.EventType > 53 "
      "AND Evenements.EventType < 84",
      "UPDATE OrdreUnions SET idOrdreUnions = ? WHERE OrdreUnions.idOrdreUnions = ?"};
  try {
    std::vector<int> shared;
    {
      SQLiteStatement select(filer);
      select.Sql("SELECT i.CodeId, u.CodeId AS unionID FROM individus i INNER JOIN unions u ON i.CodeId = u.CodeId");
      while (select.FetchRow()) shared.push_back(select.GetColumnInt("unionID"));
      select.Finalize();
    }
    int count = 1;
    for (int unionId : shared) {
      IntegrityDataNotify(filer, progressCallback, count);
      ++count;
      KLIB_LOG(1, "KLibDatabaseFiler", "Individu et union %d avec meme ID", unionId);
      const int newId = IntegrityDataNextID(filer);
      SQLiteStatement update(filer);
      for (const char* sql : kRenumberUnion) {
        update.Sql(sql);
        update.BindInt(1, newId);
        update.BindInt(2, unionId);
        update.ExecuteAndFinalize();
      }
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

bool RemoveAnsiChar(KLibDatabaseFiler* filer, int fromVersion, int toVersion, KLibDocumentCallback* documentCallback,
                    KLibProgressCallback* progressCallback, bool& applied) {
  (void)fromVersion;
  (void)documentCallback;
  if (toVersion >= kIntegrityDataLastTarget) return true;
  applied = true;
  std::vector<std::pair<int, std::string>> invalid;
  try {
    for (auto& prenom : IntegrityDataReadPairs(filer, "SELECT CodeId, Prenom FROM Prenoms", false, 0)) {
      if (!IsValidUTF8(prenom.second)) invalid.push_back(std::move(prenom));
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }

  int count = 1;
  for (const auto& prenom : invalid) {
    const std::string& stored = prenom.second;
    try {
      const std::string converted = StrConvertEncoding(stored, "UTF-8", "CP1252");
      KLIB_LOG(1, "KLibDatabaseFiler", "Prenom invalide trouve %s", stored.c_str());
      SQLiteStatement update(filer);
      update.Sql("UPDATE Prenoms SET Prenom = ?, PrenomUCD = ? WHERE CodeID = ?");
      update.BindString(1, converted);
      update.BindString(2, StrToUCD(converted, ucdPrenoms));
      update.BindInt(3, prenom.first);
      update.ExecuteAndFinalize();

      const auto persons = IntegrityDataReadPairs(
          filer,
          // The persons linked to the first name (the link rows have a CodeID of their own: the
          // person's columns are named with their table).
          "SELECT Individus.CodeID, Individus.Prenoms FROM Individus INNER JOIN LiensPrenoms lp ON lp.XrefPrenom = ? "
          "AND Individus.CodeID = lp.xRefIndividu",
          true, prenom.first);
      for (const auto& person : persons) {
        const size_t position = person.second.find(stored);
        if (position == std::string::npos) continue;
        if (count % 10 == 0) IntegrityDataNotify(filer, progressCallback, count);
        ++count;
        const std::string prenoms =
            person.second.substr(0, position) + converted + person.second.substr(position + stored.size());
        const std::string prenomsUCD = StrToUCD(prenoms, ucdPrenoms);
        update.Sql("UPDATE Individus SET Prenoms = ?, PrenomsUCD = ? WHERE CodeID = ?");
        update.BindString(1, prenoms);
        update.BindString(2, prenomsUCD);
        update.BindInt(3, person.first);
        update.ExecuteAndFinalize();
        update.Sql("UPDATE IndividusFullText SET PrenomsUCD = ? WHERE XrefIndividu = ?");
        update.BindString(1, prenomsUCD);
        update.BindInt(2, person.first);
        update.ExecuteAndFinalize();
      }
    } catch (const SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
      return false;
    } catch (const std::exception&) {
      KLIB_LOG(1, "KLibDatabaseFiler", "Erreur sur la reconstrucion des prenoms non UTF-8");
    }
  }
  return true;
}

bool ReplaceFrenchRevolutionaryCalendarYearsWithNumbers(KLibDatabaseFiler* filer, int fromVersion, int toVersion,
                                                        KLibDocumentCallback* documentCallback,
                                                        KLibProgressCallback* progressCallback, bool& applied) {
  (void)fromVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (toVersion >= kIntegrityDataLastTarget) return true;
  applied = true;
  static const char* const kDatedTables[] = {"Evenements", "Medias", "Sources"};
  try {
    for (const char* table : kDatedTables) {
      const std::string name = table;
      std::vector<std::pair<int, std::string>> rows;
      {
        SQLiteStatement select(filer);
        select.Sql("SELECT CodeID,DateGed FROM " + name + " WHERE DateGed LIKE ?");
        select.BindString(1, "@#DFRENCH R@%");
        while (select.FetchRow()) rows.emplace_back(select.GetColumnInt(0), select.GetColumnString(1));
        select.Finalize();
      }
      SQLiteStatement update(filer);
      for (const auto& row : rows) {
        bool changed = false;
        const std::string text = IntegrityDataRewriteRepublicanYear(row.second, changed);
        if (!changed) continue;
        update.Sql("UPDATE " + name + " SET DateGed = ? WHERE CodeID = ?");
        update.BindString(1, text);
        update.BindInt(2, row.first);
        update.ExecuteAndFinalize();
      }
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}
