#include "session/KLibOnlineMedias.h"

// The manager of the media backup (its upload queue database and upload thread) belongs to
// the online services layer, which this build does not contain yet. Until it is linked in,
// no manager can exist: KOLMediasStart leaves the pointer empty and every entry point
// answers as it does without a manager. Forwarding to the manager is added with it.

class KLibKOLMedias;

namespace {

// The one manager; empty until KOLMediasStart creates it, empty again after KOLMediasStop.
[[maybe_unused]] KLibKOLMedias* gKOLMedias = nullptr;

}  // namespace

void KOLMediasStart(KLibSession*, const std::string&, const std::string&) {}

bool KOLMediasIsWorking() { return false; }

void KOLMediasStop() {}

void KOLMediasReset() {}

int32_t KOLMediasGetMediaStatus(KLibMedia*) { return -1; }

int32_t KOLMediasGetMediaStatus(KLibObjetDb*) { return -1; }

bool KOLMediasIsConnected() { return false; }

void KOLMediasConnect(const std::string&, const std::string&) {}

void KOLMediasDisconnect() {}

void KOLMediasFileClosed(KLibDatabaseFiler*) {}

void KOLMediasCheckFile(KLibDatabaseFiler*) {}

int32_t KOLMediasGetPublicationId(KLibDatabaseFiler*) { return 0; }

void KOLMediasEndUpload(KLibSession*, const std::string&) {}
