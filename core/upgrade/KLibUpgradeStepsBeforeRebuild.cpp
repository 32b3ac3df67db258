// Upgrade steps run just before the tables of an older file are rebuilt: they copy the
// surname columns that the rebuild removes (Individus.XrefNom, AlternateNames.XrefNom) into
// work tables, which the steps run after the rebuild turn into name-link rows.

#include <string>

#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"
#include "upgrade/KLibLastVersionSteps.h"
#include "upgrade/KLibRequeteRepair.h"

KLIB_UPGRADE_STEP(BeforeCreateTableLiensIndividuNom) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2603) return true;
  applied = true;
  {
    // The timestamps copied below must be dates, not the literal text of an expression.
    KLibRequeteRepair repair(filer, false);
    if (!repair.RepairLiteralTimestamps()) return false;
  }
  try {
    SQLiteStatement statement(filer);
    statement.Exec("DROP INDEX IF EXISTS Individus_XrefNom_NomTri_PrenomsUCD");
    statement.Exec("DROP TABLE IF EXISTS tmpLiensIndividuNom");
    statement.Exec(
        "CREATE TABLE tmpLiensIndividuNom(DateCreation timestamp,  DateModification timestamp, XrefIndividu integer "
        "PRIMARY KEY, XrefNom integer)");
    statement.Exec(
        "INSERT INTO tmpLiensIndividuNom SELECT DateCreation, DateModification, CodeID, XrefNom FROM Individus");
  } catch (const SQLiteException&) {
    return false;
  }
  return true;
}

KLIB_UPGRADE_STEP(BeforeCreateTableLiensAlternateNameNom) {
  (void)toVersion;
  (void)documentCallback;
  (void)progressCallback;
  if (fromVersion >= 2605) return true;
  applied = true;
  try {
    SQLiteStatement statement(filer);
    statement.Exec("DROP TABLE IF EXISTS tmpLiensAltNamesNom");
    statement.Exec(
        "CREATE TABLE tmpLiensAltNamesNom(DateCreation timestamp,  DateModification timestamp, XrefAlternateName "
        "integer PRIMARY KEY, XrefNom integer)");
    statement.Exec(
        "INSERT INTO tmpLiensAltNamesNom SELECT DateCreation, DateModification, CodeID, XrefNom FROM AlternateNames "
        "WHERE XrefNom NOT NULL");
  } catch (const SQLiteException&) {
    return false;
  }
  return true;
}
