#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::JoinPath;

std::vector<std::string> ReadAll(const std::string& path) {
  platform::LineReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(Files, LineReaderStripsLineEnds) {
  kptest::TempFolder dir;
  struct Case {
    std::string contents;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},           // last line without a line feed kept
      {"a\r\r\nb\n", {"a\r", "b"}},            // only the CR just before LF goes
      {"\n\n", {"", ""}},
      {"", {}},
      {"x\ry", {"x\ry"}},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("f.txt", c.contents);
    EXPECT_EQ(ReadAll(path), c.lines);
    EXPECT_EQ(platform::SplitLines(c.contents), c.lines);
  }
  EXPECT_FALSE(platform::LineReader(dir.Path("missing.txt")).IsOpen());
}

TEST(Files, FindFileNoCase) {
  kptest::TempFolder dir;
  dir.Write("MAIN.KPT", "x");
  ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "main.kpt"), dir.Path("MAIN.KPT"));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "Main.Kpt"), dir.Path("MAIN.KPT"));
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "sub"));  // folders don't count
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "../MAIN.KPT"));
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "nothing"));
}

TEST(Files, FindFileNoCaseFoldsCodePage1252AndPrefersTheExactName) {
  kptest::TempFolder dir;
  dir.Write("CAF\xC9.TXT", "x");
  dir.Write("ab.txt", "lower");
  dir.Write("AB.txt", "upper");
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "caf\xE9.txt"), dir.Path("CAF\xC9.TXT"));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "ab.txt"), dir.Path("ab.txt"));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "Ab.TXT"), dir.Path("AB.txt"));  // the first in byte order
}

TEST(Files, LookupsSeeTheFolderAsItIsNow) {
  kptest::TempFolder dir;
  dir.Write("A.TXT", "a");
  ASSERT_EQ(platform::FindFileNoCase(dir.path(), "a.txt"), dir.Path("A.TXT"));
  // Files made after the folder was first looked into are seen at once.
  {
    platform::TextFile file;
    ASSERT_TRUE(file.Open(dir.Path("New.Txt"), platform::TextFile::Mode::kWrite));
  }
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "NEW.TXT"), dir.Path("New.Txt"));
  ASSERT_TRUE(platform::WriteWholeFile(dir.Path("Other.Bin"), "o"));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "other.bin"), dir.Path("Other.Bin"));
  EXPECT_EQ(platform::ListRegularFiles(dir.path()), (std::vector<std::string>{"A.TXT", "New.Txt", "Other.Bin"}));
  // A file removed behind the lookups' back is not found any more.
  ASSERT_EQ(::unlink(dir.Path("A.TXT").c_str()), 0);
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "a.txt"));
  // A folder removed and made again under the same name is listed afresh.
  ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
  dir.Write("sub/X.TXT", "x");
  ASSERT_EQ(platform::FindFileNoCase(dir.Path("sub"), "x.txt"), dir.Path("sub/X.TXT"));
  ASSERT_TRUE(platform::RemoveTree(dir.Path("sub")));
  ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
  dir.Write("sub/Y.TXT", "y");
  EXPECT_FALSE(platform::FindFileNoCase(dir.Path("sub"), "x.txt"));
  EXPECT_EQ(platform::FindFileNoCase(dir.Path("sub"), "y.txt"), dir.Path("sub/Y.TXT"));
}

TEST(Files, ListRegularFilesInByteOrder) {
  kptest::TempFolder dir;
  dir.Write("b.kpg", "");
  dir.Write("B.kpg", "");
  dir.Write("a.kpg", "");
  ASSERT_EQ(::mkdir(dir.Path("c.kpg").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(dir.Path("a.kpg").c_str(), dir.Path("d.kpg").c_str()), 0);
  EXPECT_EQ(platform::ListRegularFiles(dir.path()), (std::vector<std::string>{"B.kpg", "a.kpg", "b.kpg"}));
}

TEST(Files, PrivateFolderIsFreshAndPrivate) {
  kptest::TempFolder dir;
  const auto made = platform::MakePrivateFolder(dir.path(), "content");
  ASSERT_TRUE(made);
  struct stat st {};
  ASSERT_EQ(::lstat(made->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), "content"));  // never an existing one
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), ".."));
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), "a/b"));
}

TEST(Files, RemoveTreeDoesNotFollowLinks) {
  kptest::TempFolder dir;
  const std::string outside = dir.Path("outside");
  ASSERT_EQ(::mkdir(outside.c_str(), 0700), 0);
  dir.Write("outside/keep.txt", "keep");
  const std::string tree = dir.Path("tree");
  ASSERT_EQ(::mkdir(tree.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(JoinPath(tree, "inner").c_str(), 0700), 0);
  dir.Write("tree/inner/x.txt", "x");
  dir.Write("tree/y.txt", "y");
  ASSERT_EQ(::symlink(outside.c_str(), JoinPath(tree, "link").c_str()), 0);
  ASSERT_EQ(::symlink(dir.Path("outside/keep.txt").c_str(), JoinPath(tree, "file_link").c_str()), 0);

  EXPECT_TRUE(platform::RemoveTree(tree));
  EXPECT_FALSE(platform::IsDirectory(tree));
  EXPECT_TRUE(platform::IsRegularFile(dir.Path("outside/keep.txt")));
  EXPECT_EQ(platform::ReadWholeFile(dir.Path("outside/keep.txt")), "keep");
}

TEST(Files, PlainFileNames) {
  for (const char* ok : {"a.txt", "SCORES", "my file.txt"}) EXPECT_TRUE(platform::IsPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "C:x", "a\nb", "/etc/passwd"})
    EXPECT_FALSE(platform::IsPlainFileName(bad)) << bad;
}

}  // namespace
