#pragma once
// A cursor over the result rows of one query of the toolkit (KLibRequete::Select): it holds
// the statement, prepared and bound, and gives it back when it goes. A statement lent by the
// connection's cache goes back reset; a one-off statement is finalized.
//
//   KLibRequeteRows rows = Select("SELECT CodeID, Nom FROM Noms WHERE NomUCD = ?", key);
//   while (rows.Next()) names.emplace(rows->GetColumnInt(0), rows->GetColumnString(1));
//
// Next raises SQLiteException as SQLiteStatement::FetchRow does. A cursor is moved, never
// copied.

#include <memory>

#include "database/KLibCachedStatement.h"

class SQLiteStatement;

class KLibRequeteRows {
 public:
  // Over a statement lent by the connection's cache.
  explicit KLibRequeteRows(KLibCachedStatement cached);
  // Over a statement of its own, finalized with the cursor.
  explicit KLibRequeteRows(std::unique_ptr<SQLiteStatement> owned);
  KLibRequeteRows(KLibRequeteRows&& other) noexcept;
  KLibRequeteRows& operator=(KLibRequeteRows&& other) noexcept;
  KLibRequeteRows(const KLibRequeteRows&) = delete;
  KLibRequeteRows& operator=(const KLibRequeteRows&) = delete;
  ~KLibRequeteRows();

  // Steps to the next row: true on a row, false when the rows are done.
  bool Next();
  // Steps through every remaining row (a write runs to its end).
  void RunToEnd();

  SQLiteStatement& operator*() const { return *mStatement; }
  SQLiteStatement* operator->() const { return mStatement; }
  SQLiteStatement& Statement() const { return *mStatement; }

 private:
  KLibCachedStatement mCached;
  std::unique_ptr<SQLiteStatement> mOwned;
  SQLiteStatement* mStatement = nullptr;
};
