#include "queries/KLibRequeteRows.h"

#include <utility>

#include "sqlite/SQLiteStatement.h"

KLibRequeteRows::KLibRequeteRows(KLibCachedStatement cached)
    : mCached(std::move(cached)), mStatement(mCached.GetStatement()) {}

KLibRequeteRows::KLibRequeteRows(std::unique_ptr<SQLiteStatement> owned)
    : mOwned(std::move(owned)), mStatement(mOwned.get()) {}

KLibRequeteRows::KLibRequeteRows(KLibRequeteRows&& other) noexcept
    : mCached(std::move(other.mCached)),
      mOwned(std::move(other.mOwned)),
      mStatement(std::exchange(other.mStatement, nullptr)) {}

KLibRequeteRows& KLibRequeteRows::operator=(KLibRequeteRows&& other) noexcept {
  if (this != &other) {
    mCached = std::move(other.mCached);
    mOwned = std::move(other.mOwned);
    mStatement = std::exchange(other.mStatement, nullptr);
  }
  return *this;
}

// The cached handle gives its statement back on its own; a statement of the cursor's own is
// finalized by its destructor.
KLibRequeteRows::~KLibRequeteRows() = default;

bool KLibRequeteRows::Next() { return mStatement->FetchRow(); }

void KLibRequeteRows::RunToEnd() {
  while (mStatement->FetchRow()) {
  }
}
