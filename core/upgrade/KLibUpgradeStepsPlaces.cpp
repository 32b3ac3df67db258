// Upgrade steps that complete the places, subdivisions, notes and labels of older files and
// remove schema elements that are no longer used.

#include <string>
#include <utility>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibLieu.h"
#include "model/KLibNote.h"
#include "model/KLibSubdivision.h"
#include "session/KLibLog.h"
#include "session/KLibProgressCallback.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"

namespace {

// The marker of a place or subdivision without coordinates.
constexpr double kUpgradePlacesNoCoordinate = 2000000.0;

// Progress of the subdivision step: every 50th row, the localised text with the counter.
void UpgradePlacesNotifySubdivisions(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback, int counter) {
  if (counter % 50 != 0 || progressCallback == nullptr) return;
  KLibSession* session = filer->GetSession();
  const std::string format =
      session != nullptr ? session->GetLocalizedString("KVLOC_KELVORA_FICHIER_MAJ_SUBDIVISIONS") : std::string();
  progressCallback->NotifyProgress(StringWithFormat(format, counter), 0, 0);
}

// Binds, runs and resets one prepared statement of two integer parameters.
void UpgradePlacesRunBound(SQLiteStatement& statement, int first, int second) {
  statement.BindInt(1, first);
  statement.BindInt(2, second);
  statement.Execute();
  statement.ClearBindings();
  statement.Reset();
}

// The subdivision step's second half: every event that names a subdivision but no place gets
// a new empty place and its own copy of the subdivision attached to that place. False when a
// record could not be written; throws SQLiteException on a database error of its own SQL.
bool UpgradePlacesGiveEventsPlaces(KLibDatabaseFiler* filer, KLibProgressCallback* progressCallback, int& counter) {
  // The events are read before any is changed: each update takes its event out of the rows
  // that the query selects.
  std::vector<std::pair<int, int>> events;  // (subdivision, event)
  {
    SQLiteStatement walk(filer);
    walk.Sql("SELECT XrefSubdivision, CodeID FROM Evenements WHERE XrefLieu IS NULL AND XrefSubdivision NOT NULL");
    while (walk.FetchRow()) events.emplace_back(walk.GetColumnInt(0), walk.GetColumnInt(1));
    walk.Finalize();
  }
  SQLiteStatement update(filer);
  update.Sql("UPDATE Evenements SET XrefLieu = @idLieu, XrefSubdivision = @idNewSubdi WHERE CodeID = @idEvent");
  for (const auto& [subdivisionId, eventId] : events) {
    KLibLieu lieu(filer, 0);
    if (!lieu.Save()) return false;
    KLibSubdivision subdivision(filer, subdivisionId);
    subdivision.SetCodeId(0);
    subdivision.SetXrefLieu(lieu.GetCodeId());
    if (!subdivision.Save()) return false;
    update.BindInt(1, lieu.GetCodeId());
    update.BindInt(2, subdivision.GetCodeId());
    update.BindInt(3, eventId);
    update.Execute();
    update.ClearBindings();
    update.Reset();
    UpgradePlacesNotifySubdivisions(filer, progressCallback, counter);
    ++counter;
  }
  update.Finalize();
  return true;
}

}  // namespace

KLIB_UPGRADE_STEP(CorrectionLieuxNonGeolocalises) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 605) return true;
  applied = true;
  try {
    const char* const updates[] = {
        "UPDATE Subdivisions SET Latitude = ?, Longitude = ? WHERE Latitude = 0.0 AND Longitude = 0.0",
        "UPDATE Lieux SET Latitude = ?, Longitude = ? WHERE Latitude = 0.0 AND Longitude = 0.0"};
    for (const char* sql : updates) {
      SQLiteStatement statement(filer);
      statement.Sql(sql);
      statement.BindDouble(1, kUpgradePlacesNoCoordinate);
      statement.BindDouble(2, kUpgradePlacesNoCoordinate);
      statement.ExecuteAndFinalize();
    }
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(FillSubdivisionXrefLieu) {
  (void)toVersion;
  (void)documentCallback;
  // This step leaves no entry in the upgrade log: it never sets `applied`.
  (void)applied;
  if (fromVersion >= 802) return true;
  int counter = 1;
  try {
    // A subdivision takes the place of the events that name both (the last one read wins).
    {
      SQLiteStatement walk(filer);
      walk.Sql(
          "SELECT XrefLieu idLieu, XrefSubdivision idSubdi FROM Evenements WHERE XrefLieu NOT NULL AND XrefSubdivision "
          "NOT NULL");
      SQLiteStatement update(filer);
      update.Sql("UPDATE Subdivisions SET XrefLieu = @idLieu WHERE CodeID = @idSubdi");
      while (walk.FetchRow()) {
        UpgradePlacesRunBound(update, walk.GetColumnInt("idLieu"), walk.GetColumnInt("idSubdi"));
        UpgradePlacesNotifySubdivisions(filer, progressCallback, counter);
        ++counter;
      }
      walk.Finalize();
      update.Finalize();
    }
    if (!UpgradePlacesGiveEventsPlaces(filer, progressCallback, counter)) return false;
    // After the two passes every subdivision that an event names has a place: those left
    // without one are named by no event.
    SQLiteStatement statement(filer);
    statement.SqlStatement("DELETE FROM Subdivisions WHERE XrefLieu IS NULL");
  } catch (const SQLiteException&) {
    return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(CorrigeNoteFullText22) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion < 801 || fromVersion > 803) return true;
  applied = true;
  std::vector<int> ids;
  try {
    SQLiteStatement walk(filer);
    walk.Sql("SELECT CodeID FROM Notes WHERE DateModification > ? AND DateModification < ?");
    walk.BindString(1, "2021-08-03");
    walk.BindString(2, "2021-09-11");
    while (walk.FetchRow()) ids.push_back(walk.GetColumnInt(0));
    walk.Finalize();
  } catch (const SQLiteException&) {
    return false;
  }
  if (ids.empty()) return true;
  filer->ClearNoteFulltext();
  if (!filer->EnableNoteFulltext()) return false;  // the index could not be rebuilt
  KLibNote note(filer, 0);
  for (int id : ids) {
    note.Load(id);
    // A note read without text would be deleted by its save (and so would a row that could
    // not be read): it is left as it is.
    if (note.GetNotePlain().empty()) continue;
    note.SetDateModification(std::string());
    if (!note.Save()) return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(SupprimeElementsObsoletes) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2301) return true;
  try {
    SQLiteStatement statement(filer);
    statement.SqlStatement("DELETE FROM Informations WHERE Key = 'NextID'");
    if (statement.FirstValueInt(
            "SELECT COUNT(*) AS cpt FROM pragma_table_info('NumerosSosa') WHERE name='FirstSosaNumStr'", 0) > 0)
      statement.SqlStatement("ALTER TABLE NumerosSosa DROP COLUMN FirstSosaNumStr");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  applied = true;
  return true;
}

KLIB_UPGRADE_STEP(CorrigeIntegriteSubdivisions) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2304) return true;
  applied = true;
  try {
    // Only a subdivision of an existing place moves its events: one whose XrefLieu is 0 (no
    // place) or names a place that is gone leaves them their own place.
    SQLiteStatement statement(filer);
    statement.SqlStatement(
        "UPDATE Evenements SET XrefLieu = (SELECT s.XrefLieu FROM Evenements ee INNER JOIN Subdivisions s ON s.CodeID "
        "= ee.XrefSubdivision WHERE ee.CodeID = Evenements.CodeID) WHERE CodeID IN (SELECT ee.CodeID FROM Evenements "
        "ee INNER JOIN Subdivisions s ON s.CodeID = ee.XrefSubdivision WHERE s.XrefLieu != ee.XrefLieu AND EXISTS "
        "(SELECT 1 FROM Lieux l WHERE l.CodeID = s.XrefLieu))");
  } catch (const SQLiteException& exception) {
    exception.Show("KompexSQLiteException");
    return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(AddDefaultEtiquettes) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2500) return true;
  applied = true;
  if (!filer->CreateDefaultEtiquettes()) {
    KLIB_LOG(1, "KLibDatabaseFiler", "AddDefaultEtiquettes: the default labels could not be written");
    return false;
  }
  return true;
}
