// The connection's Sosa maker: made through the installed maker at the first call, owned and
// deleted by the connection.

#include "database/KLibDatabaseFiler.h"

KLibSosaCalculator* KLibDatabaseFiler::GetSosaMaker() {
  std::lock_guard<std::mutex> lock(mSosaMakerMutex);
  // No generation limit: the whole ancestry of the root is numbered.
  if (mSosaMaker == nullptr) mSosaMaker = KLibSosaCalculator::Make(this, 0);
  return mSosaMaker.get();
}
