#pragma once
// Entry points of the backup of media files to the product's online service. The
// application never holds the backup manager: it calls these functions, which forward to
// the one process-wide manager and answer a neutral value (false, -1, 0, nothing) when
// there is no manager or it is not connected, so every call is safe at any time.
//
// KOLMediasStart and KOLMediasStop are the only writers of the manager pointer; no other
// entry point may run while one of them runs.

#include <cstdint>
#include <string>

class KLibSession;
class KLibDatabaseFiler;
class KLibMedia;
class KLibObjetDb;

void KOLMediasStart(KLibSession* session, const std::string& folderPath, const std::string& serviceAddress);
bool KOLMediasIsWorking();
void KOLMediasStop();
void KOLMediasReset();
int32_t KOLMediasGetMediaStatus(KLibMedia* media);
int32_t KOLMediasGetMediaStatus(KLibObjetDb* record);
bool KOLMediasIsConnected();
void KOLMediasConnect(const std::string& account, const std::string& password);
void KOLMediasDisconnect();
void KOLMediasFileClosed(KLibDatabaseFiler* connection);
void KOLMediasCheckFile(KLibDatabaseFiler* connection);
int32_t KOLMediasGetPublicationId(KLibDatabaseFiler* connection);
// Checks the media of the family file whose source path is given, on its open connection or,
// when it is not open, on a temporary connection to the uploaded copy (path + ".tmp").
void KOLMediasEndUpload(KLibSession* session, const std::string& sourcePath);
