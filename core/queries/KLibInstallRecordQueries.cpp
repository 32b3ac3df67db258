#include "queries/KLibInstallRecordQueries.h"

#include <memory>

#include "queries/KLibRequeteProfession.h"

namespace {

// The maker of an interface: a query object of the class on the connection.
template <class Interface, class Query>
void InstallQueries() {
  Interface::Install([](KLibDatabaseFiler* connexion, bool forwardException) -> std::unique_ptr<Interface> {
    return std::make_unique<Query>(connexion, forwardException);
  });
}

}  // namespace

void KLibInstallRecordQueries() {
  InstallQueries<KLibProfessionQueries, KLibRequeteProfession>();
}
