#include "database/KLibCachedStatement.h"

#include <utility>

#include "database/KLibConnection.h"

KLibCachedStatement::KLibCachedStatement() = default;

KLibCachedStatement::KLibCachedStatement(KLibConnection* connection, SQLiteStatement* statement, std::string key)
    : mConnection(connection), mKey(std::move(key)), mStatement(statement) {}

KLibCachedStatement::KLibCachedStatement(KLibCachedStatement&& other) noexcept
    : mConnection(std::exchange(other.mConnection, nullptr)),
      mKey(std::move(other.mKey)),
      mStatement(std::exchange(other.mStatement, nullptr)) {
  other.mKey.clear();
}

KLibCachedStatement& KLibCachedStatement::operator=(KLibCachedStatement&& other) noexcept {
  if (this != &other) {
    GiveBack();
    mConnection = std::exchange(other.mConnection, nullptr);
    mKey = std::move(other.mKey);
    other.mKey.clear();
    mStatement = std::exchange(other.mStatement, nullptr);
  }
  return *this;
}

KLibCachedStatement::~KLibCachedStatement() { GiveBack(); }

void KLibCachedStatement::GiveBack() noexcept {
  if (mStatement != nullptr && mConnection != nullptr) mConnection->ReleaseStatement(mKey.c_str(), mStatement);
  mStatement = nullptr;
  mConnection = nullptr;
  mKey.clear();
}
