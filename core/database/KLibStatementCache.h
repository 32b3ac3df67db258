#pragma once
// The named prepared statements of one SQLite connection, lent to the query classes and given
// back after use. Each key may hold several statements: a statement in use is never lent twice,
// so a query that runs while another of the same key is stepping gets a statement of its own.
// Lending and giving back hold SQLite's mutex of the connection.
//
// A statement that fails to prepare is still lent (its first use raises) but kept out of the
// cache; it is deleted when given back. Every statement goes with the cache; the cached ones
// must be finalized (Clear) before the connection is closed.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class SQLiteDatabase;
class SQLiteStatement;

class KLibStatementCache {
 public:
  // An empty cache of statements prepared on connection (not owned).
  explicit KLibStatementCache(SQLiteDatabase* connection);
  ~KLibStatementCache();

  KLibStatementCache(const KLibStatementCache&) = delete;
  KLibStatementCache& operator=(const KLibStatementCache&) = delete;

  // Lends the first free statement cached under key, or prepares sql as a new statement of
  // that key. A statement that fails to prepare is lent unprepared and kept out of the cache;
  // the failure is shown and logged. Never null.
  SQLiteStatement* Lend(std::string_view key, const char* sql);
  // Takes a lent statement back: bindings cleared, reset, free again. A statement that is not
  // lent under key is logged and stays as it is, except a statement that failed to prepare,
  // which is deleted.
  void GiveBack(std::string_view key, SQLiteStatement* statement);
  // Finalizes and deletes every cached statement, lent or free.
  void Clear();
  // Number of statements cached under key (lent or free).
  size_t Count(std::string_view key) const;

 private:
  struct Entry {
    std::unique_ptr<SQLiteStatement> statement;
    bool lent = false;
  };

  SQLiteDatabase* mConnection;
  // Looked up by the key's text as given, without a copy of it (transparent comparison).
  std::multimap<std::string, Entry, std::less<>> mEntries;
  // Statements lent although they failed to prepare, by address.
  std::map<const SQLiteStatement*, std::unique_ptr<SQLiteStatement>> mUncached;
};
