#include "session/KLibOnlineMedias.h"

#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "session/KLibComApplication.h"

#include <gtest/gtest.h>

#include <filesystem>

// Without a backup manager every entry point answers its neutral value and touches nothing.
TEST(KLibOnlineMediasTest, WithoutManagerEveryEntryPointIsNeutral) {
  int slot = 0;
  auto* connection = reinterpret_cast<KLibDatabaseFiler*>(&slot);
  const std::string folder = KLibTestCallback().GetTemporaryDirectory() + "online-medias";
  const std::string path = folder + "/family.kfm";
  std::filesystem::create_directories(folder);
  KLibComApplication::AddConnection("UUID-MEDIAS", path, connection);

  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(KOLMediasIsWorking());
    EXPECT_FALSE(KOLMediasIsConnected());
    EXPECT_EQ(KOLMediasGetMediaStatus(static_cast<KLibMedia*>(nullptr)), -1);
    EXPECT_EQ(KOLMediasGetMediaStatus(static_cast<KLibObjetDb*>(nullptr)), -1);
    EXPECT_EQ(KOLMediasGetPublicationId(connection), 0);
    KOLMediasConnect("account", "password");
    EXPECT_FALSE(KOLMediasIsConnected());
    KOLMediasDisconnect();
    KOLMediasCheckFile(connection);
    KOLMediasFileClosed(connection);
    KOLMediasReset();
    KOLMediasEndUpload(nullptr, path);
    KOLMediasEndUpload(nullptr, folder + "/not-open.kfm");
    KOLMediasStop();
    KOLMediasStop();
  }

  // The open file's registration is untouched and no temporary copy was opened.
  EXPECT_EQ(KLibComApplication::DescribeConnections(), "UUID-MEDIAS : 1 - ");
  EXPECT_EQ(KLibComApplication::GetConnectionBySourcePath(path), connection);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_TRUE(KLibComApplication::RemoveConnection("UUID-MEDIAS", connection));
}
