#include "KLibTestApplicationCallback.h"

#include "KLibTestSession.h"
#include "session/KLibComApplication.h"
#include "session/KLibLocalisation.h"
#include "session/KLibSession.h"
#include "session/KLibTheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

TEST(KLibTestApplicationCallbackTest, TheTestMainInstalledIt) {
  EXPECT_EQ(KLibComApplication::GetApplicationCallback(), &KLibTestCallback());
}

TEST(KLibTestApplicationCallbackTest, PathArithmetic) {
  KLibTestApplicationCallback callback;
  struct Case {
    const char* path;
    const char* last;
    const char* parent;
    const char* extension;
    const char* withoutExtension;
  };
  const Case cases[] = {
      {"/tmp/scratch.tiff", "scratch.tiff", "/tmp", "tiff", "/tmp/scratch"},
      {"/tmp/lock/", "lock", "/tmp", "", "/tmp/lock"},
      {"/tmp/", "tmp", "/", "", "/tmp"},
      {"/", "/", "/", "", "/"},
      {"scratch.tiff", "scratch.tiff", "", "tiff", "scratch"},
      {"/a.b/file", "file", "/a.b", "", "/a.b/file"},
      {"/a/.hidden", ".hidden", "/a", "", "/a/.hidden"},
      {"/a/archive.tar.gz", "archive.tar.gz", "/a", "gz", "/a/archive.tar"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(callback.GetLastPathComponent(c.path), c.last);
    EXPECT_EQ(callback.GetParentPath(c.path), c.parent);
    EXPECT_EQ(callback.GetPathExtension(c.path), c.extension);
    EXPECT_EQ(callback.RemovePathExtension(c.path), c.withoutExtension);
  }

  EXPECT_EQ(callback.AppendPathComponent("/tmp", "a.txt"), "/tmp/a.txt");
  EXPECT_EQ(callback.AppendPathComponent("/tmp/", "/a.txt"), "/tmp/a.txt");
  EXPECT_EQ(callback.AppendPathComponent("/", "a"), "/a");
  EXPECT_EQ(callback.AppendPathComponent("", "a"), "a");
  EXPECT_EQ(callback.AppendPathComponent("/tmp", ""), "/tmp");

  EXPECT_EQ(callback.SetPathExtension("/a/family.KFM", "kfm"), "/a/family.KFM");
  EXPECT_EQ(callback.SetPathExtension("/a/family.ged", "kfm"), "/a/family.kfm");
  EXPECT_EQ(callback.SetPathExtension("/a/family", "kfm"), "/a/family.kfm");
  EXPECT_EQ(callback.AppendPathExtension("/a/family.kfm", "tmp"), "/a/family.kfm.tmp");
}

TEST(KLibTestApplicationCallbackTest, UrlEncodings) {
  KLibTestApplicationCallback callback;
  EXPECT_EQ(callback.GetURLPath("file:///Users/jean/Mes photos/é#1.jpg"), "/Users/jean/Mes%20photos/%C3%A9%231.jpg");
  EXPECT_EQ(callback.GetURLPath("C:\\media\\a b.png"), "C:/media/a%20b.png");
  EXPECT_EQ(callback.EncodeURLQuery("nom=Dupré&ville=Saint Malo?x/y"), "nom=Dupr%C3%A9&ville=Saint%20Malo?x/y");
  EXPECT_EQ(callback.EncodeURLQuery("100% \"vrai\" #1"), "100%25%20%22vrai%22%20%231");
}

TEST(KLibTestApplicationCallbackTest, LocalisedResourcesComeFromTheStringsFolders) {
  KLibTestApplicationCallback callback;
  const std::string english = callback.GetLocalizedResourceText("KLibLocalizable", "strings", "en");
  EXPECT_NE(english.find("\"KVLOC_LANG_APP\" = \"en\";"), std::string::npos);
  EXPECT_NE(callback.GetLocalizedResourceText("KLibLocalizable", "strings", "fr").find("\"KVLOC_LANG_APP\" = \"fr\";"),
            std::string::npos);
  EXPECT_EQ(callback.GetLocalizedResourceText("KLibLocalizable", "strings", "xx"), "");
  EXPECT_EQ(callback.GetLocalizedResourceText("NoSuchTable", "strings", "en"), "");
  EXPECT_EQ(callback.GetLocalizedResourceText("../en.lproj/KLibLocalizable", "strings", "en"), "");
  EXPECT_EQ(callback.GetLocalizedResourceText("KLibLocalizable", "strings", ".."), "");
}

TEST(KLibTestApplicationCallbackTest, BundleResourcesPreferTheTopFolderThenSearchSubfolders) {
  KLibTestApplicationCallback callback;
  const std::filesystem::path root = callback.GetTemporaryDirectory() + "bundle";
  std::filesystem::create_directories(root / "SQL" / "deep");
  std::filesystem::create_directories(root / "Strings" / "en.lproj");
  std::ofstream(root / "top.sql") << "top";
  std::ofstream(root / "SQL" / "top.sql") << "nested top";
  std::ofstream(root / "SQL" / "deep" / "create.sql") << "CREATE TABLE t (a);";
  std::ofstream(root / "Strings" / "en.lproj" / "only.strings") << "localised";
  callback.SetFolder(KLibTestApplicationCallback::Folder::Resources, root.string());

  EXPECT_EQ(callback.GetResourceText("top", "sql"), "top");
  EXPECT_EQ(callback.GetResourceText("create", "sql"), "CREATE TABLE t (a);");
  EXPECT_EQ(callback.GetResourceText("only", "strings"), "");
  EXPECT_EQ(callback.GetResourceText("missing", "sql"), "");
  EXPECT_EQ(callback.GetResourceText("../bundle/top", "sql"), "");
  EXPECT_EQ(callback.GetLocalizedResourceText("only", "strings", "en"), "localised");
  EXPECT_EQ(callback.GetResourcesDirectory(), root.string());

  callback.SetFolder(KLibTestApplicationCallback::Folder::Resources, "");
  EXPECT_EQ(callback.GetResourcesDirectory(), KELVORA_TEST_RESOURCES_DIR);
}

TEST(KLibTestApplicationCallbackTest, FoldersIdentifiersAndSettings) {
  std::string temporary;
  {
    KLibTestApplicationCallback callback;
    temporary = callback.GetTemporaryDirectory();
    ASSERT_FALSE(temporary.empty());
    EXPECT_EQ(temporary.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_EQ(callback.GetTemporaryDirectory(), temporary);
    EXPECT_TRUE(callback.FileExists(temporary));
    EXPECT_FALSE(callback.FileExists(temporary + "nothing-here"));
    EXPECT_FALSE(callback.FileExists(""));
    std::ofstream(temporary + "leftover.txt") << "x";

    const std::string themes = callback.GetThemesDirectory();
    EXPECT_EQ(themes, std::string(KELVORA_TEST_RESOURCES_DIR) + "/Themes/");
    EXPECT_TRUE(std::filesystem::is_regular_file(themes + "KVLOC_THEME_KELVORA_BLEU/params.xml"));
    EXPECT_EQ(callback.GetCustomListsDirectory().rfind(temporary, 0), 0u);
    callback.SetFolder(KLibTestApplicationCallback::Folder::Summaries, "/elsewhere");
    EXPECT_EQ(callback.GetSummariesDirectory(), "/elsewhere");

    callback.SetSpecialSetting("loadurl_timeout", "  30 \n");
    EXPECT_EQ(callback.GetSpecialSetting("loadurl_timeout"), "30");
    EXPECT_EQ(callback.GetSpecialSetting("sqlite_page_size"), "");
    callback.SetSpecialSetting("loadurl_timeout", "");
    EXPECT_EQ(callback.GetSpecialSetting("loadurl_timeout"), "");

    EXPECT_EQ(callback.GetUpperCaseNoDiacritic("Élise d'Étretat"), "ELISE D'ETRETAT");
    EXPECT_EQ(callback.GetApplicationVersion(), "26.2");
  }
  EXPECT_FALSE(std::filesystem::exists(temporary));  // removed with its contents
}

TEST(KLibTestApplicationCallbackTest, NewIdentifiersAreDistinctVersion4Uuids) {
  KLibTestApplicationCallback callback;
  // Upper-case hexadecimal in groups of 8-4-4-4-12, version 4, RFC 4122 variant.
  auto wellFormed = [](const std::string& uuid) {
    if (uuid.size() != 36) return false;
    for (size_t i = 0; i < uuid.size(); ++i) {
      const char c = uuid[i];
      if (i == 8 || i == 13 || i == 18 || i == 23) {
        if (c != '-') return false;
      } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
        return false;
      }
    }
    return uuid[14] == '4' && std::string("89AB").find(uuid[19]) != std::string::npos;
  };
  std::set<std::string> seen;
  std::vector<std::thread> threads;
  std::vector<std::vector<std::string>> made(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 250; ++i) made[t].push_back(callback.NewUUID());
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& list : made) {
    for (const std::string& uuid : list) {
      EXPECT_TRUE(wellFormed(uuid)) << uuid;
      seen.insert(uuid);
    }
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(KLibTestApplicationCallbackTest, CurrentThemeIsACopyRelativeToTheWebFolders) {
  KLibTestApplicationCallback callback;
  const KLibTheme none = callback.GetCurrentTheme();
  EXPECT_EQ(none.GetSession(), nullptr);
  EXPECT_EQ(none.GetThemeDirectoryRelativePath(), "");
  EXPECT_EQ(none.GetLocalizedKey(), "");

  KLibSession session(&KLibTestLocalisation(), nullptr);
  callback.SetCurrentTheme(&session, "KVLOC_THEME_KELVORA_PISTACHE");
  const KLibTheme theme = callback.GetCurrentTheme();
  EXPECT_EQ(theme.GetSession(), &session);
  EXPECT_EQ(theme.GetThemeDirectoryRelativePath(), "../Themes/KVLOC_THEME_KELVORA_PISTACHE");
  EXPECT_EQ(theme.GetLocalizedKey(), "KVLOC_THEME_KELVORA_PISTACHE");
  EXPECT_EQ(theme.GetLocalizedName(), "Pistachio");
}

TEST(KLibTestApplicationCallbackTest, RichTextGoesThroughThePlatformLayer) {
  KLibTestApplicationCallback callback;
  const std::string rtf = callback.GetRTFFromPlainText("Jean et Jean");
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(callback.GetPlainTextFromRTF(rtf), "Jean et Jean");

  const std::string replaced = callback.ReplaceInRTF(rtf, "Jean-Baptiste", 8, 4);
  EXPECT_EQ(callback.GetPlainTextFromRTF(replaced), "Jean et Jean-Baptiste");
  EXPECT_EQ(callback.GetPlainTextFromRTF(callback.ReplaceInRTF(rtf, "x", 50, 1)), "Jean et Jean");

  const std::string both = callback.ConcatRTF(rtf, callback.GetRTFFromPlainText(" Marie"));
  EXPECT_EQ(callback.GetPlainTextFromRTF(both), "Jean et Jean Marie");
  EXPECT_EQ(callback.GetPlainTextFromRTF("not rich text"), "");
}
