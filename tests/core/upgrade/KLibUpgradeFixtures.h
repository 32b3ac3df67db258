#pragma once
// Family files of earlier versions of the current schema, made from a current file with plain
// SQL, and a snapshot of a file's user data to tell whether an upgrade lost or changed any.
//
//   UpgradeFixtureSeed          a few persons, surnames (one person with two, one with none), a
//                               union with a child, a married name, a place, an event, a note;
//   UpgradeFixtureMake2609      Individus.Noms and NomsUCD empty;
//   UpgradeFixtureMake2605      no row in LiensIndividuParents;
//   UpgradeFixtureMake2602      Individus and AlternateNames hold their one surname in a column
//                               XrefNom; no Noms / NomsUCD columns; no tables LiensIndividuNom,
//                               LiensAlternateNameNom and LiensIndividuParents; no triggers
//                               (UpgradeFixtureKeepOneSurname first: one surname per person).
// Each sets 'DatabaseVersion' in Informations. The modification-date triggers are kept out of
// the changes, so that the rows keep their dates.

#include <map>
#include <string>
#include <vector>

#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"

inline void UpgradeFixtureExec(SQLiteDatabase& database, const std::string& sql) {
  SQLiteStatement(&database).SqlStatement(sql);
}

inline void UpgradeFixtureSetVersion(SQLiteDatabase& database, int version) {
  UpgradeFixtureExec(database, "UPDATE Informations SET Value = " + std::to_string(version) +
                                   " WHERE Key = 'DatabaseVersion'");
}

// Runs sql with the modification-date triggers dropped, then puts them back as they were.
inline void UpgradeFixtureExecWithoutDateTriggers(SQLiteDatabase& database, const std::string& sql) {
  std::vector<std::pair<std::string, std::string>> triggers;
  {
    SQLiteStatement statement(&database);
    statement.Sql("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'MajDate%'");
    while (statement.FetchRow()) triggers.emplace_back(statement.GetColumnString(0), statement.GetColumnString(1));
  }
  for (const auto& trigger : triggers) UpgradeFixtureExec(database, "DROP TRIGGER \"" + trigger.first + "\"");
  UpgradeFixtureExec(database, sql);
  for (const auto& trigger : triggers) UpgradeFixtureExec(database, trigger.second);
}

inline void UpgradeFixtureSeed(SQLiteDatabase& database) {
  UpgradeFixtureExecWithoutDateTriggers(
      database,
      "INSERT INTO Notes ( CodeID, DateCreation, DateModification, Note ) VALUES "
      "  ( 1, '2020-01-01 10:00:00', '2020-01-02 10:00:00', 'Parti en Amérique' );"
      "INSERT INTO Lieux ( CodeID, DateCreation, DateModification, Ville, VilleUCD ) VALUES "
      "  ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'Quimper', 'QUIMPER' );"
      "INSERT INTO Noms ( CodeID, DateCreation, DateModification, Nom, NomTri, NomUCD ) VALUES "
      "  ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'Martin', 'MARTIN', 'MARTIN' ),"
      "  ( 2, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'Le Goff', 'LE GOFF', 'LE GOFF' ),"
      "  ( 3, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 'Hervé', 'HERVE', 'HERVE' );"
      "INSERT INTO Individus ( CodeID, DateCreation, DateModification, NomTri, Prenoms, PrenomsUCD, Sexe, XrefNote ) "
      "VALUES ( 1, '2020-01-01 10:00:00', '2020-02-01 10:00:00', 'MARTIN', 'Jean', 'JEAN', 109, 1 ),"
      "  ( 2, '2020-01-01 10:00:00', '2020-02-02 10:00:00', 'LE GOFF', 'Marie Anne', 'MARIE ANNE', 102, NULL ),"
      "  ( 3, '2020-01-01 10:00:00', '2020-02-03 10:00:00', 'MARTIN', 'Yves', 'YVES', 109, NULL ),"
      "  ( 4, '2020-01-01 10:00:00', '2020-02-04 10:00:00', '', 'Enfant trouvé', 'ENFANT TROUVE', 63, NULL );"
      "INSERT INTO Unions ( CodeID, DateCreation, DateModification, XrefEpoux, XrefEpouse ) VALUES "
      "  ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 1, 2 );"
      "UPDATE Individus SET XrefPere = 1, XrefMere = 2, XrefUnionParents = 1 WHERE CodeID = 3;"
      "INSERT INTO LiensIndividuParents ( DateCreation, DateModification, XrefIndividu, XrefUnionParents ) VALUES "
      "  ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 3, 1 );"
      "INSERT INTO LiensIndividuNom ( DateCreation, DateModification, XrefIndividu, XrefNom, Ordre ) VALUES "
      "  ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 1, 1, 0 ),"
      "  ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 2, 2, 0 ),"
      "  ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 3, 1, 0 ),"
      "  ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 3, 3, 1 );"
      "UPDATE Individus SET Noms = ( SELECT group_concat( Nom, ' ' ) FROM ( SELECT n.Nom FROM LiensIndividuNom l "
      "  JOIN Noms n ON n.CodeID = l.XrefNom WHERE l.XrefIndividu = Individus.CodeID ORDER BY l.Ordre ) ),"
      "  NomsUCD = ( SELECT group_concat( NomUCD, ' ' ) FROM ( SELECT n.NomUCD FROM LiensIndividuNom l "
      "  JOIN Noms n ON n.CodeID = l.XrefNom WHERE l.XrefIndividu = Individus.CodeID ORDER BY l.Ordre ) );"
      "INSERT INTO AlternateNames ( CodeID, DateCreation, DateModification, XrefIndividu, Type, Prenoms ) VALUES "
      "  ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 2, 1, 'Marie Anne' );"
      "INSERT INTO LiensAlternateNameNom ( DateCreation, DateModification, XrefAlternateName, XrefNom, Ordre ) "
      "VALUES ( '2020-01-01 10:00:00', '2020-01-01 10:00:00', 1, 1, 0 );"
      "INSERT INTO Evenements ( CodeID, DateCreation, DateModification, EventType, XrefLieu, DateGed, "
      "  XrefIndividuProprio ) VALUES ( 1, '2020-01-01 10:00:00', '2020-01-01 10:00:00', 1, 1, '12 MAR 1850', 1 );");
}

inline void UpgradeFixtureMake2609(SQLiteDatabase& database) {
  UpgradeFixtureExecWithoutDateTriggers(database, "UPDATE Individus SET Noms = '', NomsUCD = ''");
  UpgradeFixtureSetVersion(database, 2609);
}

inline void UpgradeFixtureMake2605(SQLiteDatabase& database) {
  UpgradeFixtureExecWithoutDateTriggers(database, "DELETE FROM LiensIndividuParents");
  UpgradeFixtureSetVersion(database, 2605);
}

// A file of version 2602 holds one surname per person: the persons keep their first one only.
// Run on the current file before its data is taken as the one the upgrade must give back.
inline void UpgradeFixtureKeepOneSurname(SQLiteDatabase& database) {
  UpgradeFixtureExecWithoutDateTriggers(
      database,
      "DELETE FROM LiensIndividuNom WHERE Ordre > 0;"
      "UPDATE Individus SET Noms = ( SELECT n.Nom FROM LiensIndividuNom l JOIN Noms n ON n.CodeID = l.XrefNom "
      "  WHERE l.XrefIndividu = Individus.CodeID ), NomsUCD = ( SELECT n.NomUCD FROM LiensIndividuNom l "
      "  JOIN Noms n ON n.CodeID = l.XrefNom WHERE l.XrefIndividu = Individus.CodeID );");
}

inline void UpgradeFixtureMake2602(SQLiteDatabase& database) {
  std::vector<std::string> triggers;
  {
    SQLiteStatement statement(&database);
    statement.Sql("SELECT name FROM sqlite_master WHERE type = 'trigger'");
    while (statement.FetchRow()) triggers.push_back(statement.GetColumnString(0));
  }
  for (const std::string& name : triggers) UpgradeFixtureExec(database, "DROP TRIGGER \"" + name + "\"");
  UpgradeFixtureExec(database,
                     "PRAGMA foreign_keys = off;"
                     "ALTER TABLE Individus ADD COLUMN XrefNom INTEGER REFERENCES Noms ( CodeID );"
                     "UPDATE Individus SET XrefNom = ( SELECT XrefNom FROM LiensIndividuNom l "
                     "  WHERE l.XrefIndividu = Individus.CodeID ORDER BY l.Ordre LIMIT 1 );"
                     "CREATE INDEX Individus_XrefNom_NomTri_PrenomsUCD ON Individus ( XrefNom, NomTri, PrenomsUCD );"
                     "DROP INDEX IF EXISTS Individus_NomsUCD;"
                     "ALTER TABLE Individus DROP COLUMN NomsUCD;"
                     "ALTER TABLE Individus DROP COLUMN Noms;"
                     "ALTER TABLE AlternateNames ADD COLUMN XrefNom INTEGER REFERENCES Noms ( CodeID );"
                     "UPDATE AlternateNames SET XrefNom = ( SELECT XrefNom FROM LiensAlternateNameNom l "
                     "  WHERE l.XrefAlternateName = AlternateNames.CodeID ORDER BY l.Ordre LIMIT 1 );"
                     "DROP TABLE LiensIndividuNom;"
                     "DROP TABLE LiensAlternateNameNom;"
                     "DROP TABLE LiensIndividuParents;"
                     "PRAGMA foreign_keys = on;");
  UpgradeFixtureSetVersion(database, 2602);
}

// The rows of a table, each as "column=value|..." with the columns in name order (so that a
// table rebuilt with its columns in another order compares equal), in rowid order; only the
// listed columns when columns is not empty. NULL reads as "<null>".
inline std::vector<std::string> UpgradeFixtureRows(SQLiteDatabase& database, const std::string& table,
                                                   const std::vector<std::string>& columns = {}) {
  std::string select = "*";
  if (!columns.empty()) {
    select.clear();
    for (const std::string& column : columns) select += (select.empty() ? "" : ", ") + column;
  }
  SQLiteStatement statement(&database);
  statement.Sql("SELECT " + select + " FROM \"" + table + "\" ORDER BY " +
                (columns.empty() ? std::string("rowid") : columns.front()));
  std::vector<std::string> rows;
  while (statement.FetchRow()) {
    std::map<std::string, std::string> values;
    for (int i = 0; i < statement.GetColumnCount(); ++i) {
      values[statement.GetColumnName(i)] =
          statement.GetColumnType(i) == SQLITE_NULL ? std::string("<null>") : statement.GetColumnString(i);
    }
    std::string row;
    for (const auto& [name, value] : values) row += name + "=" + value + "|";
    rows.push_back(row);
  }
  return rows;
}

// The user's data of a family file: every table but the upgrade log, the file information and
// SQLite's own and full-text tables; the link tables that earlier versions lacked by the
// columns that carry the user's data.
inline std::map<std::string, std::vector<std::string>> UpgradeFixtureUserData(SQLiteDatabase& database) {
  std::vector<std::string> tables;
  {
    SQLiteStatement statement(&database);
    statement.Sql("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                  "AND name NOT LIKE '%FullText%' AND name NOT IN ( 'DatabaseUpgradeLog', 'Informations' )");
    while (statement.FetchRow()) tables.push_back(statement.GetColumnString(0));
  }
  const std::map<std::string, std::vector<std::string>> linkColumns = {
      {"LiensIndividuNom", {"XrefIndividu", "XrefNom", "Ordre"}},
      {"LiensAlternateNameNom", {"XrefAlternateName", "XrefNom", "Ordre"}},
      {"LiensIndividuParents", {"XrefIndividu", "XrefUnionParents", "TypePere", "TypeMere"}}};
  std::map<std::string, std::vector<std::string>> data;
  for (const std::string& table : tables) {
    const auto link = linkColumns.find(table);
    data[table] = UpgradeFixtureRows(database, table, link != linkColumns.end() ? link->second
                                                                              : std::vector<std::string>{});
  }
  return data;
}

// The schema of a file: "type name tbl_name sql" of every element, in name order.
inline std::vector<std::string> UpgradeFixtureSchema(SQLiteDatabase& database) {
  SQLiteStatement statement(&database);
  statement.Sql("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') FROM sqlite_master "
                "ORDER BY name");
  std::vector<std::string> schema;
  while (statement.FetchRow()) schema.push_back(statement.GetColumnString(0));
  return schema;
}

// The upgrade-log rows "Log:VersionFrom:VersionTo:Status", in insertion order.
inline std::vector<std::string> UpgradeFixtureLogRows(SQLiteDatabase& database) {
  SQLiteStatement statement(&database);
  statement.Sql("SELECT Log || ':' || VersionFrom || ':' || VersionTo || ':' || Status FROM DatabaseUpgradeLog "
                "ORDER BY rowid");
  std::vector<std::string> rows;
  while (statement.FetchRow()) rows.push_back(statement.GetColumnString(0));
  return rows;
}
