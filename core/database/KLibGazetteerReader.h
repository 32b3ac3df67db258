#pragma once
// A reader of the reference gazetteer (KLibSharedData::sLieuxDatabase) for a run of many
// lookups, such as the place identification of a GEDCOM import: each query text is prepared
// once and its statement kept, and all the reads share one read transaction, begun at the
// first lookup and ended when the reader goes. The gazetteer is read-only, so holding the
// transaction changes no answer; it spares SQLite a lock and a schema check per lookup.
//
// The gazetteer cannot be closed while a reader holds statements (SQLite refuses): a reader
// lives no longer than the work it serves. One reader serves one thread at a time.
//
// The lookups of KLibSharedData and KLibReferencePlaces take an optional reader: without one,
// each lookup prepares its own statement and runs in SQLite's own transaction, as it always
// did.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SQLiteStatement;
struct sqlite3;

class KLibGazetteerReader {
 public:
  KLibGazetteerReader();
  // Finalises the kept statements, then ends the read transaction the reader began.
  ~KLibGazetteerReader();
  KLibGazetteerReader(const KLibGazetteerReader&) = delete;
  KLibGazetteerReader& operator=(const KLibGazetteerReader&) = delete;

  // Runs sql on the gazetteer with values bound in order and hands its first row to takeRow
  // (not called when there is no row). reader may be null: the statement is then made for
  // this call. False when the gazetteer is closed or the query failed (the failure is shown
  // under "KompexSQLiteException"); a column read in takeRow that fails counts as a failure.
  static bool FirstRow(KLibGazetteerReader* reader, const std::string& sql, const std::vector<std::string>& values,
                       const std::function<void(SQLiteStatement&)>& takeRow);

 private:
  // The kept statement of sql, prepared at its first use (after the read transaction is
  // begun); null when the gazetteer is closed.
  SQLiteStatement* Statement(const std::string& sql);
  void EndTransaction() noexcept;

  std::map<std::string, std::unique_ptr<SQLiteStatement>> mStatements;
  // The connection the transaction was begun on; null while none is held.
  sqlite3* mTransactionHandle = nullptr;
};
