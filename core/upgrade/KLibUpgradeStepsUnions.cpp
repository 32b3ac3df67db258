// Upgrade steps that repair the family structure of older files: unions without spouses or
// children, parents' unions, main events, record counters, person flags that contradict the
// links, and the parents' link table of the current schema.

#include <string>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "dates/KLibDate.h"
#include "model/KLibEvenement.h"
#include "session/KLibLog.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "upgrade/KLibRequeteRepair.h"

namespace {

// The localised progress text of the union steps with the row count written in.
std::string UpgradeUnionsProgressText(KLibDatabaseFiler* filer, int count) {
  KLibSession* session = filer->GetSession();
  const std::string format =
      session != nullptr ? session->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_UNIONS_BUNDLE") : std::string();
  return StringWithFormat(format, count);
}

// Whether the event type is one the main-event check reads (birth, death and marriage kinds).
bool UpgradeUnionsIsMainEventKind(int type) {
  switch (type) {
    case 4:
    case 8:
    case 6:
    case 12:
    case 59:
    case 61:
    case 68:
    case 69:
      return true;
    default:
      return false;
  }
}

// The twelve repairs of couples and parents with a repair object that shows its failures.
bool UpgradeUnionsRepairAllQuiet(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback) {
  KLibRequeteRepair repair(filer, false);
  return repair.RepairAll(progressCallback);
}

// One count query of the person-flag checks; throws SQLiteException.
int UpgradeUnionsCount(KLibDatabaseFiler* filer, const char* sql) {
  SQLiteStatement statement(filer);
  return statement.FirstValueInt(sql, 0);
}

void UpgradeUnionsExec(KLibDatabaseFiler* filer, const char* sql) {
  SQLiteStatement statement(filer);
  statement.SqlStatement(sql);
}

}  // namespace

KLIB_UPGRADE_STEP(SupprimeUnionMonoFantome) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 617) return true;
  applied = true;
  try {
    KLibRequeteRepair repair(filer, true);
    return repair.RemoveHalfEmptyUnions();
  } catch (const SQLiteException&) {
    return false;
  }
}

KLIB_UPGRADE_STEP(CheckMissingMainEvents) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 625) return true;
  applied = true;
  std::vector<int> ids;
  try {
    SQLiteStatement statement(filer);
    statement.ArrayOfCodeID_TRV(
        &ids,
        "SELECT e.CodeID FROM Individus i LEFT JOIN Evenements e ON e.XrefIndividuProprio = i.CodeID WHERE "
        "i.XrefMainEventNaissance IS NULL AND e.EventType IN (4,8)"
        " UNION SELECT e.CodeID FROM Individus i LEFT JOIN Evenements e ON e.XrefIndividuProprio = i.CodeID WHERE "
        "i.XrefMainEventDeces IS NULL AND e.EventType IN (6,12)"
        " UNION SELECT e.CodeID FROM Unions u LEFT JOIN Evenements e ON e.XrefUnionProprio = u.CodeID WHERE "
        "u.XrefMainEventMariage IS NULL AND e.EventType IN (59,61,68,69)");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  KLibSession* session = filer->GetSession();
  KLibEvenement evenement(filer, 0);
  for (int id : ids) {
    evenement.Load(id);
    // Every id read above is an event of one of those kinds: any other type means the row
    // could not be read, and saving the cleared record would overwrite it.
    if (!UpgradeUnionsIsMainEventKind(static_cast<int>(evenement.GetEventType()))) {
      KLIB_LOG(1, "KLibDatabaseFiler", "CheckMissingMainEvents: event %d could not be read", id);
      return false;
    }
    // Saving an event drops a date text that does not read as a date; such an event keeps its
    // row as it is, for the date steps to turn the text into a date phrase.
    const std::string dateGed = evenement.GetDateGed();
    if (!dateGed.empty() && !KLibDate(session, dateGed).IsValid()) {
      KLIB_LOG(2, "KLibDatabaseFiler", "CheckMissingMainEvents: event %d kept unsaved, date text \"%s\"", id,
               dateGed.c_str());
      continue;
    }
    if (!evenement.Save()) return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(CheckChampsCalcules) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 703) return true;
  applied = true;
  KLibRequeteRepair repair(filer, false);
  return repair.RecomputeCounters(progressCallback);
}

KLIB_UPGRADE_STEP(CorrigeXrefUnionParents) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 706) return true;
  applied = true;
  return UpgradeUnionsRepairAllQuiet(filer, progressCallback);
}

KLIB_UPGRADE_STEP(DeleteEventsOfUnionsMono) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 708) return true;
  applied = true;
  KLibRequeteRepair repair(filer, false);
  return repair.DeleteEventsOfHalfEmptyUnions();
}

KLIB_UPGRADE_STEP(CorrigeUnionsIndices) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 711) return true;
  applied = true;
  return UpgradeUnionsRepairAllQuiet(filer, progressCallback);
}

KLIB_UPGRADE_STEP(CorrigeNombreUnions) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 713) return true;
  applied = true;
  try {
    SQLiteStatement walk(filer);
    walk.Sql(
        "SELECT i.CodeId indiId, NombreUnions oldCount, count(u.CodeId) newCount FROM Individus i LEFT JOIN Unions u "
        "ON (u.XrefEpoux = i.CodeId AND u.XrefEpouse NOT NULL) OR (u.XrefEpoux NOT NULL AND u.XrefEpouse = i.CodeId ) "
        "GROUP BY i.CodeId HAVING newCount != oldCount");
    SQLiteStatement update(filer);
    update.Sql("UPDATE Individus SET NombreUnions = @nbUnions WHERE CodeID = @indiID");
    int row = 0;
    while (walk.FetchRow()) {
      ++row;
      update.BindInt(1, walk.GetColumnInt("newCount"));
      update.BindInt(2, walk.GetColumnInt("indiId"));
      update.Execute();
      update.ClearBindings();
      update.Reset();
      if (row % 50 == 0 && progressCallback != nullptr)
        progressCallback->NotifyProgress(UpgradeUnionsProgressText(filer, row), 0, 0);
    }
    walk.Finalize();
    update.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(CorrigeUnions22) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 803) return true;
  applied = true;
  return UpgradeUnionsRepairAllQuiet(filer, progressCallback);
}

KLIB_UPGRADE_STEP(RepareIndividusFromD20toR22) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 805) return true;
  {
    KLibRequeteRepair repair(filer, false);
    if (!repair.DeleteOrphanNotes()) return false;
    if (!repair.RecomputeBirthDeathSortKeys(progressCallback)) return false;
    if (!repair.RecomputeAgesAtDeath(progressCallback)) return false;
    if (!repair.RecomputeUnionAges(progressCallback)) return false;
  }
  try {
    // A father or mother recorded as not found although the parent link is set.
    if (UpgradeUnionsCount(filer,
                           "SELECT count(*) as nbFauxPere FROM Individus WHERE PereIntrouvable = true AND XrefPere IS "
                           "NOT NULL") > 0)
      UpgradeUnionsExec(filer, "UPDATE Individus SET PereIntrouvable = false WHERE XrefPere IS NOT NULL");
    if (UpgradeUnionsCount(filer,
                           "SELECT count(*) as nbFauxMere FROM Individus WHERE MereIntrouvable = true AND XrefMere IS "
                           "NOT NULL") > 0)
      UpgradeUnionsExec(filer, "UPDATE Individus SET MereIntrouvable = false WHERE XrefMere IS NOT NULL");
    // A person recorded as without descendants although someone names him or her as parent.
    if (UpgradeUnionsCount(filer,
                           "SELECT count(*) as nbFauxEnfantPere From Individus i INNER JOIN Individus papa ON "
                           "i.XrefPere = papa.CodeID AND papa.SansPosterite = true") > 0)
      UpgradeUnionsExec(filer,
                        "UPDATE Individus SET SansPosterite = false WHERE SansPosterite = true AND CodeID IN "
                        "(SELECT XrefPere FROM Individus WHERE XrefPere IS NOT NULL)");
    if (UpgradeUnionsCount(filer,
                           "SELECT count(*) as nbFauxEnfantMere From Individus i INNER JOIN Individus mama ON "
                           "i.XrefMere = mama.CodeID AND mama.SansPosterite = true") > 0)
      UpgradeUnionsExec(filer,
                        "UPDATE Individus SET SansPosterite = false WHERE SansPosterite = true AND CodeID IN "
                        "(SELECT XrefMere FROM Individus WHERE XrefMere IS NOT NULL)");
    // A parents' union set on a person with no parent.
    if (UpgradeUnionsCount(filer,
                           "SELECT count(*) as nbMauvaisParent FROM Individus WHERE XrefPere IS NULL AND XrefMere IS "
                           "NULL AND XrefUnionParents IS NOT NULL") > 0)
      UpgradeUnionsExec(filer,
                        "UPDATE Individus SET XrefUnionParents = NULL WHERE XrefPere IS NULL AND XrefMere IS NULL");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  applied = true;
  return true;
}

KLIB_UPGRADE_STEP(VerifieLesUnionsV24) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2401) return true;
  applied = true;
  try {
    KLibRequeteRepair repair(filer, true);
    return repair.RepairAll(progressCallback);
  } catch (const SQLiteException&) {
    return false;
  }
}

KLIB_UPGRADE_STEP(AfterCreateTableLiensIndividuParents) {
  (void)toVersion;
  (void)documentCallback;
  if (fromVersion >= 2606) return true;
  applied = true;
  if (progressCallback != nullptr) progressCallback->RazClock();
  try {
    SQLiteStatement walk(filer);
    walk.Sql("SELECT CodeID, XrefUnionParents FROM Individus WHERE XrefUnionParents NOT NULL");
    // A link that is already there is not written twice.
    SQLiteStatement insert(filer);
    insert.Sql(
        "INSERT INTO LiensIndividuParents ( DateCreation, DateModification, XrefIndividu, XrefUnionParents) "
        "SELECT datetime('now'), datetime('now'), ?1, ?2 WHERE NOT EXISTS ( SELECT 1 FROM LiensIndividuParents "
        "WHERE XrefIndividu = ?1 AND XrefUnionParents = ?2 )");
    int count = 0;
    while (walk.FetchRow()) {
      ++count;
      const int person = walk.GetColumnInt(0);
      bool inserted = true;
      try {
        insert.BindInt(1, person);
        insert.BindInt(2, walk.GetColumnInt(1));
        insert.Execute();
      } catch (const SQLiteException& exception) {
        // One link that cannot be written (a parents' union that no longer exists, for
        // instance) does not stop the others.
        inserted = false;
        KLIB_LOG(2, "KLibDatabaseFiler", "AfterCreateTableLiensIndividuParents: person %d not linked: %s", person,
                 exception.GetErrorDescription().c_str());
      }
      insert.ClearBindings();
      if (inserted) {
        insert.Reset();
      } else {
        // The reset of a failed statement repeats its failure; the statement is reset anyway.
        try {
          insert.Reset();
        } catch (const SQLiteException&) {
        }
      }
      if (progressCallback != nullptr && progressCallback->DiffClock(1000).first > 1000) {
        progressCallback->NotifyProgress(UpgradeUnionsProgressText(filer, count), count, 0);
        progressCallback->RazClock();
      }
    }
    walk.Finalize();
    insert.Finalize();
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}
