#pragma once
// SQL text dump of a family database: the schema and every row of one database of a
// connection, written as SQL statements inside one transaction, so that the text replayed into
// a new database (see KLibDatabaseFiler::RebuildFileFromDump) gives the same content.
//
// The text stays loadable when the source holds broken links:
// - an integer in a column with a declared foreign key that points to no row of its parent is
//   written as NULL;
// - a person (table "Individus" whose seventh column is a foreign key "XrefNom") whose surname
//   row is missing gets that row recreated from the person's own sort key (NomTri: "sort key",
//   tab, "name", tab ...);
// - a referenced row that the main pass did not write is written at the end.
//
// Order of the text: "PRAGMA foreign_keys=OFF;", "PRAGMA ignore_check_constraints=ON;",
// "BEGIN TRANSACTION;", the tables with their rows, the recreated surname rows, the late rows,
// sqlite_sequence with its rows, the indexes, triggers and views (one statement each, a
// trigger's "BEGIN" ... "END;" kept as written), "PRAGMA ignore_check_constraints=OFF;" and
// "COMMIT;", or "ROLLBACK; -- due to errors" when an error was counted.
//
// Every statement ends a line with ";": texts holding a line feed or a carriage return are
// written as replace('...marker...','marker',char(10)) so that no value spans two lines.
// Identifiers taken from the file are written as quoted SQL identifiers and texts with SQLite's
// quoting; the lookups made on the source (reference checks, surname rows) bind the integer
// they look for.
//
// One dump runs at a time in the process: the collections shared by the passes of a dump are
// process-wide and a second caller waits for the first to finish.

#include <sqlite3.h>

#include <cstddef>

// Receives the text piece by piece (a NUL-terminated piece and the caller's context pointer);
// its answer is ignored.
using KLibSqlDumpWriter = int (*)(const char* text, void* context);

// Writes the named database (schema "main" for the main file) of the connection through the
// writer. Returns 0, or the code of the first failure recorded (the code of "BEGIN" when the
// read transaction cannot start: nothing is then written; 7 when memory ran out). When
// recreatedNameCount is given it receives the number of distinct surname rows the text
// recreates.
int DumpDatabaseToSql(sqlite3* db, const char* schema, KLibSqlDumpWriter writer, void* context,
                      size_t* recreatedNameCount = nullptr);
