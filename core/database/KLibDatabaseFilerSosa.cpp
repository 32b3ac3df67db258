// The connection's Sosa maker: made with the connection, owned and deleted by it.

#include "database/KLibDatabaseFiler.h"
#include "genealogy/KLibSosaMaker.h"

KLibDatabaseFiler::SosaMakerPointer KLibDatabaseFiler::NewSosaMaker(KLibDatabaseFiler* connection) {
  // No generation limit: the whole ancestry of the root is numbered.
  return SosaMakerPointer(new KLibSosaMaker(connection, 0));
}

void KLibDatabaseFiler::SosaMakerDeleter::operator()(KLibSosaMaker* maker) const { delete maker; }
