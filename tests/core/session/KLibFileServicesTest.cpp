#include "session/KLibFileServices.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "KLibTestTempFolder.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "session/KLibLog.h"

// ---------------------------------------------------------------------------------------------
// Path texts
// ---------------------------------------------------------------------------------------------

struct KLibFileServicesPathCase {
  std::string input;
  std::string expected;
};

struct KLibFileServicesJoinCase {
  std::string first;
  std::string second;
  std::string expected;
};

TEST(KLibFileServicesPathText, LastComponentAndItsRemoval) {
  const std::vector<KLibFileServicesPathCase> last = {
      {"a/b/c", "c"}, {"a/b/", ""},      {"c", "c"},      {"", ""},        {"/a", "a"},
      {"a\\b\\c", "c"}, {"a/b\\c", "c"}, {"a\\b/c", "c"}, {"C:\\x\\", ""},
  };
  for (const auto& c : last) EXPECT_EQ(GetLastPathComponent(c.input), c.expected) << c.input;

  const std::vector<KLibFileServicesPathCase> parent = {
      {"a/b/c", "a/b"}, {"/a", ""},       {"a/b/", "a/b"},        {"file", "file"}, {"/file", ""},
      {"", ""},         {"C:\\x\\y", "C:\\x"}, {"a/b\\c", "a/b"}, {"a\\b/c", "a\\b"},
  };
  for (const auto& c : parent) EXPECT_EQ(DeleteLastPathComponent(c.input), c.expected) << c.input;

  const std::vector<KLibFileServicesPathCase> stem = {
      {"dir/photo.large.jpg", "photo.large"}, {"dir/notes", "notes"}, {"C:\\d\\a.txt", "a"},
      {"dir.d/file", "file"},                 {".profile", ""},       {"", ""},
  };
  for (const auto& c : stem) EXPECT_EQ(GetFileNameWithoutExtension(c.input), c.expected) << c.input;
}

TEST(KLibFileServicesPathText, ExtensionsScanBackToTheSecondCharacter) {
  const std::vector<KLibFileServicesPathCase> extension = {
      {"Photo.JPG", "jpg"},  {"a/b.JPG", "jpg"},   {"name", ""},          {".profile", ""},
      {"dir.d/file", ""},    {"", ""},             {"a.b/c", ""},         {"dir\\x.PNG", "png"},
      {"archive.tar.GZ", "gz"}, {"a.", ""},        {"dir/.hidden", "hidden"},
      {"photo.ÉTÉ", "été"},  // non-ASCII extensions are lower-cased by character
  };
  for (const auto& c : extension) EXPECT_EQ(GetPathExtensionLowercase(c.input), c.expected) << c.input;

  const std::vector<KLibFileServicesPathCase> withoutExtension = {
      {"dir/photo.jpg", "dir/photo"}, {".profile", ".profile"}, {"a.b/c", "a.b/c"}, {"", ""},
      {"a.b.c", "a.b"},               {"dir\\f.x", "dir\\f"},  {"name", "name"},   {"a.", "a"},
  };
  for (const auto& c : withoutExtension) EXPECT_EQ(DeletePathExtension(c.input), c.expected) << c.input;
}

TEST(KLibFileServicesPathText, JoiningComponentsAndExtensions) {
  const std::vector<KLibFileServicesJoinCase> components = {
      {"a/", "/b", "a/b"},
      {"C:\\x", "y", "C:\\x\\y"},
      {"", "b", "/b"},
      {"a\\b", "c", "a\\b\\c"},
      {"a/b\\c", "d", "a/b\\c/d"},  // the slash wins when the path holds both
      {"a", "b", "a/b"},
      {"a//", "b", "a//b"},          // only one separator is dropped on each side
      {"C:\\x\\", "\\y", "C:\\x\\y"},
      {"a", "", "a/"},
  };
  for (const auto& c : components) {
    EXPECT_EQ(AppendPathComponent(c.first, c.second), c.expected) << c.first << " + " << c.second;
  }

  const std::vector<KLibFileServicesJoinCase> extensions = {
      {"photo.", ".jpg", "photo.jpg"}, {"photo", "", "photo."}, {"photo", "jpg", "photo.jpg"},
      {"dir/", "txt", "dir.txt"},      {"a", "/b", "a.b"},
  };
  for (const auto& c : extensions) {
    EXPECT_EQ(AppendPathExtension(c.first, c.second), c.expected) << c.first << " + " << c.second;
  }

  const std::vector<KLibFileServicesJoinCase> replaced = {
      {"dir/a.jpeg", "png", "dir/a.png"}, {"notes", "txt", "notes.txt"}, {"a.b/c", ".d", "a.b/c.d"},
  };
  for (const auto& c : replaced) {
    EXPECT_EQ(ReplacePathExtension(c.first, c.second), c.expected) << c.first << " + " << c.second;
  }

  EXPECT_EQ(ToForwardSlashes("C:\\a\\b/c"), "C:/a/b/c");

  const std::vector<KLibFileServicesPathCase> packages = {
      {"X/Family.kfm", "X/Family.kfm/Family.kelvora"},
      {"X/Family.kfm/", "X/Family.kfm/Family.kelvora"},
      {"X/Family.kfm//", "X/Family.kfm//Family.kelvora"},
      {"Famille Dupré.kfm", "Famille Dupré.kfm/Famille Dupré.kelvora"},
  };
  for (const auto& c : packages) EXPECT_EQ(MakeDatabasePathInPackage(c.input), c.expected) << c.input;
}

// ---------------------------------------------------------------------------------------------
// Operations on a temporary folder
// ---------------------------------------------------------------------------------------------

class KLibFileServicesTest : public KLibTempFolderTest {
 protected:
  static bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
  }

};

TEST_F(KLibFileServicesTest, TestsAndAttributes) {
  Write(P("file.txt"), "12345");
  ASSERT_EQ(::mkdir(P("dir").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(P("file.txt").c_str(), P("link").c_str()), 0);
  ASSERT_EQ(::symlink(P("dir").c_str(), P("dirlink").c_str()), 0);
  ASSERT_EQ(::symlink(P("missing").c_str(), P("dangling").c_str()), 0);

  EXPECT_TRUE(IsFileReadable(P("file.txt")));
  EXPECT_TRUE(IsFileReadable(P("dir")));
  EXPECT_FALSE(IsFileReadable(P("missing")));
  EXPECT_FALSE(IsFileReadable(P("dangling")));
  EXPECT_FALSE(IsFileReadable(""));

  EXPECT_TRUE(IsFile(P("file.txt")));
  EXPECT_TRUE(IsFile(P("link")));
  EXPECT_FALSE(IsFile(P("dir")));
  EXPECT_FALSE(IsFile(P("missing")));
  EXPECT_FALSE(IsFile(P("dangling")));

  EXPECT_TRUE(IsDirectory(P("dir")));
  EXPECT_TRUE(IsDirectory(P("dir/")));
  EXPECT_TRUE(IsDirectory(P("dir\\")));
  EXPECT_TRUE(IsDirectory(P("dirlink")));
  EXPECT_FALSE(IsDirectory(P("file.txt")));
  EXPECT_FALSE(IsDirectory(P("missing")));

  EXPECT_EQ(GetFileSize(P("file.txt")), 5);
  EXPECT_EQ(GetFileSize(P("link")), 5);
  EXPECT_EQ(GetFileSize(P("missing")), 0);

  // Access 1000000000, modification 1200000000.
  const struct timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, P("file.txt").c_str(), times, 0), 0);
  EXPECT_EQ(GetFileTime(P("file.txt"), 0), 1000000000);
  EXPECT_EQ(GetFileTime(P("file.txt"), 2), 1200000000);
  EXPECT_EQ(GetFileTime(P("file.txt"), 7), 1200000000);
  EXPECT_EQ(GetFileTime(P("file.txt"), -1), 1200000000);
  EXPECT_GT(GetFileTime(P("file.txt"), 1), 1200000000);  // the status changed just now
  EXPECT_GT(GetFileTime(P("file.txt"), 3), 0);
  for (int kind : {0, 1, 2, 3}) EXPECT_EQ(GetFileTime(P("missing"), kind), 0) << kind;
}

TEST_F(KLibFileServicesTest, IsFileLogsFileSystemErrors) {
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  SetLogCategoryFile("FileServices", capture);
  // A component longer than any file name is a file-system error, not a missing file.
  const bool result = IsFile(P(std::string(300, 'x')));
  RemoveLogCategoryFile("FileServices");
  std::rewind(capture);
  char line[512] = {0};
  const bool gotLine = std::fgets(line, sizeof line, capture) != nullptr;
  std::fclose(capture);

  EXPECT_FALSE(result);
  ASSERT_TRUE(gotLine);
  EXPECT_EQ(std::string(line).rfind("filesystem_error ", 0), 0u) << line;
}

TEST_F(KLibFileServicesTest, ListingLeavesOutDotEntriesAndClearsTheList) {
  Write(P("a"), "");
  Write(P("été.txt"), "");
  ASSERT_EQ(::mkdir(P("sub").c_str(), 0755), 0);

  std::vector<std::string> names = {"stale"};
  ListDirectory(mRoot, names);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "sub", "été.txt"}));

  ListDirectory(P("sub"), names);
  EXPECT_TRUE(names.empty());

  names = {"stale"};
  ListDirectory(P("missing"), names);
  EXPECT_TRUE(names.empty());
}

TEST_F(KLibFileServicesTest, CreatingDirectories) {
  EXPECT_FALSE(CreateDirectoryAtPath(P("x/y/z"), false));
  EXPECT_FALSE(Exists(P("x")));

  EXPECT_TRUE(CreateDirectoryAtPath(P("x/y/z"), true));
  EXPECT_TRUE(IsDirectory(P("x/y/z")));
  EXPECT_TRUE(CreateDirectoryAtPath(P("x/y/z"), false));  // already there
  EXPECT_TRUE(CreateDirectoryAtPath(P("x/w"), false));

  Write(P("plain"), "data");
  EXPECT_FALSE(CreateDirectoryAtPath(P("plain"), true));
  EXPECT_FALSE(CreateDirectoryAtPath(P("plain/sub"), true));
  EXPECT_EQ(Read(P("plain")), "data");
}

TEST_F(KLibFileServicesTest, RemovingFilesAndTrees) {
  Write(P("f"), "x");
  EXPECT_TRUE(RemoveFile(P("f")));
  EXPECT_FALSE(RemoveFile(P("f")));
  ASSERT_EQ(::mkdir(P("empty").c_str(), 0755), 0);
  EXPECT_TRUE(RemoveFile(P("empty")));
  ASSERT_EQ(::mkdir(P("full").c_str(), 0755), 0);
  Write(P("full/f"), "x");
  EXPECT_FALSE(RemoveFile(P("full")));

  // A tree holding files, sub-folders and a link to a folder outside it.
  ASSERT_TRUE(CreateDirectoryAtPath(P("outside"), false));
  Write(P("outside/keep.txt"), "keep");
  ASSERT_TRUE(CreateDirectoryAtPath(P("tree/a/b"), true));
  Write(P("tree/top.txt"), "1");
  Write(P("tree/a/mid.txt"), "2");
  Write(P("tree/a/b/deep.txt"), "3");
  ASSERT_EQ(::symlink(P("outside").c_str(), P("tree/a/outside-link").c_str()), 0);
  ASSERT_EQ(::symlink(P("nowhere").c_str(), P("tree/dangling").c_str()), 0);

  EXPECT_TRUE(RemoveDirectoryRecursive(P("tree")));
  EXPECT_FALSE(Exists(P("tree")));
  EXPECT_EQ(Read(P("outside/keep.txt")), "keep");

  // A path that is no directory is left alone.
  Write(P("single"), "s");
  EXPECT_TRUE(RemoveDirectoryRecursive(P("single")));
  EXPECT_EQ(Read(P("single")), "s");
  EXPECT_TRUE(RemoveDirectoryRecursive(P("missing")));
}

TEST_F(KLibFileServicesTest, RenamingNeverReplaces) {
  Write(P("a"), "A");
  Write(P("b"), "B");
  EXPECT_FALSE(RenameFile(P("a"), P("b")));
  EXPECT_EQ(Read(P("a")), "A");
  EXPECT_EQ(Read(P("b")), "B");

  // Not even an entry that cannot be read, such as a dangling link.
  ASSERT_EQ(::symlink(P("nowhere").c_str(), P("dangling").c_str()), 0);
  EXPECT_FALSE(RenameFile(P("a"), P("dangling")));
  EXPECT_EQ(Read(P("a")), "A");

  EXPECT_TRUE(RenameFile(P("a"), P("c")));
  EXPECT_FALSE(Exists(P("a")));
  EXPECT_EQ(Read(P("c")), "A");

  EXPECT_FALSE(RenameFile(P("missing"), P("d")));
  EXPECT_FALSE(RenameFile(P("c"), P("no/such/folder/d")));
  EXPECT_EQ(Read(P("c")), "A");
}

TEST_F(KLibFileServicesTest, CopyingContents) {
  std::string binary;
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>(i * 7 % 256);  // NUL bytes included
  Write(P("src.bin"), binary);

  EXPECT_TRUE(CopyFileContents(P("src.bin"), P("dst.bin"), false));
  EXPECT_EQ(Read(P("dst.bin")), binary);

  Write(P("empty"), "");
  EXPECT_TRUE(CopyFileContents(P("empty"), P("empty-copy"), false));
  EXPECT_TRUE(Exists(P("empty-copy")));
  EXPECT_EQ(GetFileSize(P("empty-copy")), 0);

  // An existing destination: refused without overwrite, replaced with it.
  Write(P("old"), "old content");
  EXPECT_FALSE(CopyFileContents(P("empty"), P("old"), false));
  EXPECT_EQ(Read(P("old")), "old content");
  EXPECT_TRUE(CopyFileContents(P("src.bin"), P("old"), true));
  EXPECT_EQ(Read(P("old")), binary);

  // A missing source, or a folder, creates nothing.
  EXPECT_FALSE(CopyFileContents(P("missing"), P("never"), false));
  EXPECT_FALSE(Exists(P("never")));
  ASSERT_TRUE(CreateDirectoryAtPath(P("folder"), false));
  EXPECT_FALSE(CopyFileContents(P("folder"), P("never"), true));
  EXPECT_FALSE(Exists(P("never")));
  EXPECT_FALSE(CopyFileContents(P("src.bin"), P("no/such/folder/x"), false));
}

TEST_F(KLibFileServicesTest, CopyingContentsOntoItselfKeepsTheFile) {
  Write(P("self.txt"), "precious");
  ASSERT_EQ(::symlink(P("self.txt").c_str(), P("alias.txt").c_str()), 0);
  ASSERT_EQ(::link(P("self.txt").c_str(), P("hard.txt").c_str()), 0);

  EXPECT_TRUE(CopyFileContents(P("self.txt"), P("self.txt"), true));
  EXPECT_TRUE(CopyFileContents(P("alias.txt"), P("self.txt"), true));
  EXPECT_TRUE(CopyFileContents(P("self.txt"), P("alias.txt"), true));
  EXPECT_TRUE(CopyFileContents(P("hard.txt"), P("self.txt"), true));
  EXPECT_FALSE(CopyFileContents(P("self.txt"), P("self.txt"), false));
  EXPECT_EQ(Read(P("self.txt")), "precious");
  EXPECT_EQ(Read(P("hard.txt")), "precious");
}

TEST_F(KLibFileServicesTest, CopyingFilesKeepsOrRemovesTheSideCopy) {
  Write(P("src.jpg"), "new picture");

  // A destination in folders that do not exist yet.
  EXPECT_TRUE(CopyFile(P("src.jpg"), P("a/b/photo.jpg"), true));
  EXPECT_EQ(Read(P("a/b/photo.jpg")), "new picture");

  // Replacing with the side copy removed.
  ASSERT_TRUE(CreateDirectoryAtPath(P("dir"), false));
  Write(P("dir/photo.jpg"), "old picture");
  EXPECT_TRUE(CopyFile(P("src.jpg"), P("dir/photo.jpg"), true));
  EXPECT_EQ(Read(P("dir/photo.jpg")), "new picture");
  EXPECT_FALSE(Exists(P("dir/photo.~")));

  // Replacing with the side copy kept; an older side copy is replaced.
  Write(P("dir/photo.~"), "older still");
  Write(P("dir/photo.jpg"), "old picture");
  EXPECT_TRUE(CopyFile(P("src.jpg"), P("dir/photo.jpg"), false));
  EXPECT_EQ(Read(P("dir/photo.jpg")), "new picture");
  EXPECT_EQ(Read(P("dir/photo.~")), "old picture");

  // Without an extension the side name is the whole name followed by "~"; so it is for an
  // upper-case or non-ASCII extension, whose characters are cut as they are.
  Write(P("dir/notes"), "old notes");
  EXPECT_TRUE(CopyFile(P("src.jpg"), P("dir/notes"), false));
  EXPECT_EQ(Read(P("dir/notes~")), "old notes");
  Write(P("dir/Photo.ÉTÉ"), "old");
  EXPECT_TRUE(CopyFile(P("src.jpg"), P("dir/Photo.ÉTÉ"), false));
  EXPECT_EQ(Read(P("dir/Photo.~")), "old");
}

TEST_F(KLibFileServicesTest, CopyingFileFailures) {
  Write(P("dst.txt"), "kept");

  // A missing source fails and changes nothing.
  EXPECT_FALSE(CopyFile(P("missing.txt"), P("dst.txt"), true));
  EXPECT_EQ(Read(P("dst.txt")), "kept");
  EXPECT_FALSE(Exists(P("dst.~")));
  EXPECT_FALSE(CopyFile(P("missing.txt"), P("new/dst.txt"), true));
  EXPECT_FALSE(Exists(P("new")));

  // A copy that fails after the destination was moved aside keeps it under its side name.
  ASSERT_TRUE(CreateDirectoryAtPath(P("folder"), false));
  EXPECT_FALSE(CopyFile(P("folder"), P("dst.txt"), true));
  EXPECT_EQ(Read(P("dst.~")), "kept");

  // A side name that cannot be freed (a folder holding files) stops the copy at once.
  Write(P("src.txt"), "source");
  Write(P("blocked.txt"), "blocked");
  ASSERT_TRUE(CreateDirectoryAtPath(P("blocked.~"), false));
  Write(P("blocked.~/inside"), "x");
  EXPECT_FALSE(CopyFile(P("src.txt"), P("blocked.txt"), true));
  EXPECT_EQ(Read(P("blocked.txt")), "blocked");

  // A parent that cannot be created.
  Write(P("plain"), "p");
  EXPECT_FALSE(CopyFile(P("src.txt"), P("plain/sub/x.txt"), true));
}

TEST_F(KLibFileServicesTest, CopyingFileOntoItselfKeepsIt) {
  Write(P("self.jpg"), "only copy");
  ASSERT_EQ(::symlink(P("self.jpg").c_str(), P("alias.jpg").c_str()), 0);
  ASSERT_EQ(::link(P("self.jpg").c_str(), P("hard.jpg").c_str()), 0);

  for (bool removeSide : {true, false}) {
    EXPECT_TRUE(CopyFile(P("self.jpg"), P("self.jpg"), removeSide));
    EXPECT_TRUE(CopyFile(P("alias.jpg"), P("self.jpg"), removeSide));
    EXPECT_TRUE(CopyFile(P("self.jpg"), P("alias.jpg"), removeSide));
    EXPECT_TRUE(CopyFile(P("hard.jpg"), P("self.jpg"), removeSide));
    EXPECT_TRUE(CopyFile(mRoot + "/./self.jpg", P("self.jpg"), removeSide));
  }
  EXPECT_EQ(Read(P("self.jpg")), "only copy");
  EXPECT_EQ(Read(P("alias.jpg")), "only copy");
  EXPECT_FALSE(Exists(P("self.~")));
  EXPECT_FALSE(Exists(P("alias.~")));
}

TEST_F(KLibFileServicesTest, CopyingFileBetweenBareNamesInTheCurrentFolder) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(mRoot.c_str()), 0);
  Write("a.txt", "bare");
  const bool copied = CopyFile("a.txt", "b.txt", true);
  const bool isFile = IsFile("b.txt");
  const std::string content = Read("b.txt");
  ASSERT_EQ(::chdir(previous), 0);

  EXPECT_TRUE(copied);
  EXPECT_TRUE(isFile);
  EXPECT_EQ(content, "bare");
}

// ---------------------------------------------------------------------------------------------
// Temporary folder and files
// ---------------------------------------------------------------------------------------------

class KLibFileServicesTempTest : public KLibFileServicesTest {
 protected:
  void SetUp() override {
    KLibFileServicesTest::SetUp();
    const char* old = std::getenv("TMPDIR");
    mHadTmpDir = old != nullptr;
    if (mHadTmpDir) mOldTmpDir = old;
  }
  void TearDown() override {
    if (mHadTmpDir) {
      ::setenv("TMPDIR", mOldTmpDir.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    KLibFileServicesTest::TearDown();
  }

  bool mHadTmpDir = false;
  std::string mOldTmpDir;
};

TEST_F(KLibFileServicesTempTest, TemporaryFolderComesFromTheEnvironment) {
  ::setenv("TMPDIR", P("tmp").c_str(), 1);
  EXPECT_EQ(GetTempDirectoryMac(""), P("tmp"));
  EXPECT_TRUE(IsDirectory(P("tmp")));

  EXPECT_EQ(GetTempDirectoryMac("Export/Pictures"), P("tmp/Export/Pictures"));
  EXPECT_TRUE(IsDirectory(P("tmp/Export/Pictures")));
  struct stat st;
  ASSERT_EQ(::stat(P("tmp/Export").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  ::setenv("TMPDIR", (P("tmp") + "/").c_str(), 1);  // as some platforms give it
  EXPECT_EQ(GetTempDirectoryMac("Sub"), P("tmp/Sub"));

  ::unsetenv("TMPDIR");
  EXPECT_EQ(GetTempDirectoryMac(""), "/tmp");
}

TEST_F(KLibFileServicesTempTest, TemporaryFolderFailureIsLoggedAndThePathReturned) {
  Write(P("plain"), "p");
  ::setenv("TMPDIR", P("plain").c_str(), 1);
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  SetLogCategoryFile("KLibFileServicesMac", capture);
  const std::string path = GetTempDirectoryMac("Sub");
  RemoveLogCategoryFile("KLibFileServicesMac");
  std::rewind(capture);
  char line[512] = {0};
  const bool gotLine = std::fgets(line, sizeof line, capture) != nullptr;
  std::fclose(capture);

  EXPECT_EQ(path, P("plain/Sub"));
  ASSERT_TRUE(gotLine);
  EXPECT_EQ(std::string(line).rfind("Error in GetTempDirectoryMac : ", 0), 0u) << line;
}

TEST_F(KLibFileServicesTempTest, TemporaryFileNamesAreNewUUIDs) {
  ::setenv("TMPDIR", P("tmp").c_str(), 1);
  const std::string first = GetTempFilePath("Work");
  const std::string second = GetTempFilePath("Work");
  // Upper-case hexadecimal in the 8-4-4-4-12 grouping, a random (version 4) UUID.
  auto isNewName = [this](const std::string& path) {
    const std::string folder = P("tmp/Work/");
    if (path.compare(0, folder.size(), folder) != 0) return false;
    const std::string name = path.substr(folder.size());
    if (name.size() != 40 || name.compare(36, 4, ".tmp") != 0) return false;
    for (size_t i = 0; i < 36; ++i) {
      const char c = name[i];
      if (i == 8 || i == 13 || i == 18 || i == 23) {
        if (c != '-') return false;
      } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
        return false;
      }
    }
    return name[14] == '4' && (name[19] == '8' || name[19] == '9' || name[19] == 'A' || name[19] == 'B');
  };
  EXPECT_TRUE(isNewName(first)) << first;
  EXPECT_TRUE(isNewName(second)) << second;
  EXPECT_NE(first, second);
  EXPECT_TRUE(IsDirectory(P("tmp/Work")));
  EXPECT_FALSE(Exists(first));

  const std::string direct = GetTempFilePath("");
  EXPECT_EQ(DeleteLastPathComponent(direct), P("tmp"));
  EXPECT_EQ(GetPathExtensionLowercase(direct), "tmp");
}

// ---------------------------------------------------------------------------------------------
// Image sizes
// ---------------------------------------------------------------------------------------------

namespace KLibFileServicesImages {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::string Png(uint32_t width, uint32_t height) {
  std::string out = Bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}) + "IHDR";
  for (uint32_t v : {width, height}) {
    out += Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>(v & 0xFF)});
  }
  return out + Bytes({8, 2, 0, 0, 0, 0, 0, 0, 0});
}

std::string Gif(int width, int height) {
  return "GIF89a" + Bytes({width & 0xFF, width >> 8, height & 0xFF, height >> 8}) + std::string(20, '\0');
}

std::string StartOfFrame(int marker, int width, int height) {
  return Bytes({0xFF, marker, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3}) +
         std::string(15, '\x01');
}

// Start marker, an application segment of the given kind, a comment segment, then the frame.
std::string Jpeg(int app, const std::string& tag, int width, int height) {
  std::string app0 = Bytes({0xFF, app, 0x00, 0x10}) + tag + std::string(1, '\0') + std::string(9, '\x02');
  std::string comment = Bytes({0xFF, 0xFE, 0x00, 0x07}) + "hello";
  return Bytes({0xFF, 0xD8}) + app0 + comment + StartOfFrame(0xC2, width, height) + std::string(40, '\0');
}

}  // namespace KLibFileServicesImages

TEST_F(KLibFileServicesTest, ImageSizesFromHeaders) {
  using namespace KLibFileServicesImages;
  struct Case {
    std::string name;
    std::string content;
    bool ok;
    int32_t width;
    int32_t height;
  };
  const std::string frameFirst = Bytes({0xFF, 0xD8}) + StartOfFrame(0xC0, 640, 480) + std::string(10, '\0');
  std::string truncatedWalk = Jpeg(0xE0, "JFIF", 10, 10).substr(0, 30);
  const std::vector<Case> cases = {
      {"a.png", Png(800, 600), true, 800, 600},
      {"A.PNG", Png(70000, 3), true, 70000, 3},
      {"a.gif", Gif(300, 2), true, 300, 2},
      {"a.jpg", Jpeg(0xE0, "JFIF", 1024, 768), true, 1024, 768},
      {"a.jpeg", Jpeg(0xE1, "Exif", 4000, 3000), true, 4000, 3000},
      {"a.JPG", Jpeg(0xE2, "FPXR", 5, 7), true, 5, 7},
      {"frame-first.jpg", frameFirst, true, 640, 480},   // no application segment to walk
      {"x.txt", Png(800, 600), false, 0, 0},             // extension not an image's
      {"noext", Png(800, 600), false, 0, 0},
      {"short.png", Png(800, 600).substr(0, 10), false, 0, 0},
      {"exact.png", Png(800, 600).substr(0, 24), true, 800, 600},
      {"walk-off.jpg", truncatedWalk, false, 0, 0},      // the frame lies beyond the end
      {"unknown-app.jpg", Jpeg(0xE3, "JFIF", 9, 9), false, 0, 0},  // not walked; bytes 2.. are no frame
      {"png-as.gif", Png(1, 1), true, 1, 1},             // the content decides, not the extension
      {"text.png", std::string(64, 'a'), false, 0, 0},
  };
  for (const Case& c : cases) {
    Write(P(c.name), c.content);
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_EQ(GetImageSize(P(c.name), width, height), c.ok) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
  int32_t width = -1;
  int32_t height = -1;
  EXPECT_FALSE(GetImageSize(P("missing.png"), width, height));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}
