#pragma once
// Handle on a statement lent by the statement cache of a family connection. The handle gives
// the statement back to the cache when it goes, so a query that returns early or throws never
// keeps a statement marked in use. A handle is moved, never copied: one holder at a time.

#include <string>

class KLibConnection;
class SQLiteStatement;

class KLibCachedStatement {
 public:
  // Empty handle.
  KLibCachedStatement();
  // Handle on a borrowed statement (made by KLibConnection::GetStatement).
  KLibCachedStatement(KLibConnection* connection, SQLiteStatement* statement, std::string key);
  // Takes over the other's statement; the other becomes empty.
  KLibCachedStatement(KLibCachedStatement&& other) noexcept;
  // Gives back this handle's own statement, then takes over the other's.
  KLibCachedStatement& operator=(KLibCachedStatement&& other) noexcept;
  KLibCachedStatement(const KLibCachedStatement&) = delete;
  KLibCachedStatement& operator=(const KLibCachedStatement&) = delete;
  // Gives the statement back (reset, bindings cleared, free again).
  ~KLibCachedStatement();

  SQLiteStatement* GetStatement() const { return mStatement; }
  const std::string& GetKey() const { return mKey; }
  KLibConnection* GetConnection() const { return mConnection; }

 private:
  void GiveBack() noexcept;

  KLibConnection* mConnection = nullptr;
  std::string mKey;
  SQLiteStatement* mStatement = nullptr;
};
