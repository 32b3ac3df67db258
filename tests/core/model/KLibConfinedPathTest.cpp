// Confinement of paths to a folder: names, "..", absolute paths and symbolic links.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KLibTestTempFolder.h"
#include "model/KLibConfinedPath.h"

class KLibConfinedPathTest : public KLibTempFolderTest {
 protected:
  void SetUp() override {
    KLibTempFolderTest::SetUp();
    mRoot = std::filesystem::canonical(mRoot).string();
    std::filesystem::create_directories(P("root/sub"));
    std::filesystem::create_directories(P("outside"));
    Write(P("root/sub/a.txt"), "a");
    Write(P("outside/secret.txt"), "s");
  }
  void Link(const std::string& target, const std::string& link) { ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0); }
};

TEST_F(KLibConfinedPathTest, PathsResolvedAsTheSystemOpensThem) {
  Link(P("outside"), P("root/escape"));                   // a folder link leading out
  Link(P("outside/secret.txt"), P("root/sub/secret.txt"));  // a file link leading out
  Link(P("outside/none.txt"), P("root/dangling.txt"));      // a link leading nowhere
  Link(P("root/sub/a.txt"), P("root/inner.txt"));           // a link that stays inside
  Link("sub", P("root/relative"));                          // a relative link that stays inside
  const std::string root = P("root");
  const struct {
    std::string path;
    bool inside;
  } cases[] = {
      {P("root/sub/a.txt"), true},
      {P("root/sub/new.txt"), true},           // not there yet
      {P("root/missing/deeper/new.txt"), true},
      {P("root/./sub/a.txt"), true},
      {P("root"), false},                      // the root itself
      {P("root/"), false},
      {P("root/sub/../sub/a.txt"), false},     // ".." is refused, wherever it leads
      {P("root/../outside/secret.txt"), false},
      {P("root\\..\\outside/secret.txt"), false},
      {P("outside/secret.txt"), false},        // absolute path elsewhere
      {"/etc/passwd", false},
      {P("rootling/x"), false},                // a sibling whose name starts like the root
      {P("root/escape/secret.txt"), false},
      {P("root/escape/new.txt"), false},
      {P("root/sub/secret.txt"), false},
      {P("root/dangling.txt"), false},
      {P("root/inner.txt"), true},
      {P("root/relative/a.txt"), true},
      {"", false},
      {std::string("root/a\0b", 8), false},
  };
  for (const auto& c : cases) EXPECT_EQ(KLibConfinedPath::IsInside(c.path, root), c.inside) << c.path;
}

TEST_F(KLibConfinedPathTest, RootMustExistAndMayBeALink) {
  EXPECT_FALSE(KLibConfinedPath::IsInside(P("nowhere/a.txt"), P("nowhere")));
  EXPECT_FALSE(KLibConfinedPath::IsInside(P("root/sub/a.txt"), ""));
  // A root reached through a link: its files are inside, whichever way they are named.
  Link(P("root"), P("alias"));
  EXPECT_TRUE(KLibConfinedPath::IsInside(P("alias/sub/a.txt"), P("alias")));
  EXPECT_TRUE(KLibConfinedPath::IsInside(P("root/sub/a.txt"), P("alias")));
  EXPECT_FALSE(KLibConfinedPath::IsInside(P("outside/secret.txt"), P("alias")));
}

TEST_F(KLibConfinedPathTest, RelativePathsAreTakenFromTheCurrentFolder) {
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(P("root"));
  EXPECT_TRUE(KLibConfinedPath::IsInside("sub/a.txt", P("root")));
  EXPECT_FALSE(KLibConfinedPath::IsInside("sub/a.txt", P("outside")));
  std::filesystem::current_path(previous);
}

TEST(KLibConfinedPathNameTest, PlainNames) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {{"photo.jpg", true}, {"..photo", true}, {"a b", true}, {"", false},          {".", false},
               {"..", false},       {"a/b", false},    {"a\\b", false}, {std::string("a\0", 2), false}};
  for (const auto& c : cases) EXPECT_EQ(KLibConfinedPath::IsPlainName(c.name), c.plain) << c.name;
}
