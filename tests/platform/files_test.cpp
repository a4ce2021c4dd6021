/*
 * Puts small trees of files into a temporary folder and checks what the path, lookup, listing and
 * removal helpers make of them. Text goes through a line reader and through an in-memory splitter,
 * which must agree. Lookups and listings are compared with the exact byte names on disk, also
 * after the folder has changed between two calls. Where Windows and other systems differ in
 * separators, name comparison, device names or links, the expected value is chosen by a macro or
 * by what the file system is seen to do.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/text_file.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::JoinPath;

std::vector<std::string> ReadAll(const std::string& path) {
  platform::LineReader reader(path);
  std::vector<std::string> lines;
  // One string serves each call, and the loop ends at the first false. An empty line must
  // therefore still return true, or "\n\n" would come back as no lines at all.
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
  // A line feed ends a line rather than separating two: "\n\n" gives two empty lines, not three,
  // and empty text gives none. A CR with no LF after it stays in the line.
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
  // Named exactly as the lookup below asks for it, so the refusal can only come from its being a
  // folder, not from letter case.
  ASSERT_TRUE(kptest::MakeFolder(dir.Path("sub")));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "main.kpt"), dir.Path("MAIN.KPT"));
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "Main.Kpt"), dir.Path("MAIN.KPT"));
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "sub"));  // folders don't count
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "../MAIN.KPT"));
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "nothing"));
}

TEST(Files, FindFileNoCaseFoldsCodePage1252AndPrefersTheExactName) {
  kptest::TempFolder dir;
  // Bytes 0xC9 and 0xE9 are the capital and small e acute of code page 1252, so folding only A to
  // Z would miss this file.
  dir.Write("CAF\xC9.TXT", "x");
  dir.Write("ab.txt", "lower");
  dir.Write("AB.txt", "upper");  // on Windows the same file, which keeps the name it had
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "caf\xE9.txt"), dir.Path("CAF\xC9.TXT"));
  // In byte order "AB.txt" comes first, so a search that took the first match without case would
  // return the wrong file here.
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "ab.txt"), dir.Path("ab.txt"));
#if defined(_WIN32)
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "Ab.TXT"), dir.Path("ab.txt"));
#else
  EXPECT_EQ(platform::FindFileNoCase(dir.path(), "Ab.TXT"), dir.Path("AB.txt"));  // the first in byte order
#endif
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
  ASSERT_EQ(std::remove(dir.Path("A.TXT").c_str()), 0);
  EXPECT_FALSE(platform::FindFileNoCase(dir.path(), "a.txt"));
  // A folder removed and made again under the same name is listed afresh.
  ASSERT_TRUE(kptest::MakeFolder(dir.Path("sub")));
  dir.Write("sub/X.TXT", "x");
  ASSERT_EQ(platform::FindFileNoCase(dir.Path("sub"), "x.txt"), JoinPath(dir.Path("sub"), "X.TXT"));
  ASSERT_TRUE(platform::RemoveTree(dir.Path("sub")));
  ASSERT_TRUE(kptest::MakeFolder(dir.Path("sub")));
  dir.Write("sub/Y.TXT", "y");
  // A listing remembered by path alone would still hold X.TXT from the removed folder, so both the
  // old name and the new one are asked for.
  EXPECT_FALSE(platform::FindFileNoCase(dir.Path("sub"), "x.txt"));
  EXPECT_EQ(platform::FindFileNoCase(dir.Path("sub"), "y.txt"), JoinPath(dir.Path("sub"), "Y.TXT"));
}

TEST(Files, ListRegularFilesInByteOrder) {
  kptest::TempFolder dir;
  dir.Write("b.kpg", "");
  dir.Write("C.kpg", "");
  dir.Write("a.kpg", "");
  ASSERT_TRUE(kptest::MakeFolder(dir.Path("d.kpg")));
  // Where links can't be relied on, a failed MakeLink passes. The list expected below is the same
  // either way, since a link that was made must be left out of it.
  EXPECT_TRUE(kptest::MakeLink(dir.Path("a.kpg"), dir.Path("e.kpg")) || !kptest::kLinksAlwaysMade);
  // Capital C (0x43) sorts before small a (0x61), so this is not dictionary order. The folder
  // d.kpg is left out in spite of its ending.
  EXPECT_EQ(platform::ListRegularFiles(dir.path()), (std::vector<std::string>{"C.kpg", "a.kpg", "b.kpg"}));
}

TEST(Files, ListRegularFilesKeepsLetterCase) {
  kptest::TempFolder dir;
  dir.Write("b.kpg", "");
  dir.Write("B.kpg", "");  // the same file where names are compared without case
  const std::vector<std::string> names = platform::ListRegularFiles(dir.path());
  // The number of names tells which kind of file system this is. With one file, the second write
  // reached the first, which must keep the spelling it was made with.
  if (names.size() == 1) {
    EXPECT_EQ(names, std::vector<std::string>{"b.kpg"});
  } else {
    EXPECT_EQ(names, (std::vector<std::string>{"B.kpg", "b.kpg"}));
  }
}

TEST(Files, PrivateFolderIsFreshAndPrivate) {
  kptest::TempFolder dir;
  const auto made = platform::MakePrivateFolder(dir.path(), "content");
  ASSERT_TRUE(made);
  EXPECT_TRUE(platform::IsDirectory(*made));
  if (const std::optional<uint32_t> bits = kptest::PermissionBits(*made)) {
    // 0700 leaves access to the owner alone. The mask drops higher mode bits, such as
    // set-group-ID, which a parent folder can pass on.
    EXPECT_EQ(*bits & 0777, 0700u);
  }
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), "content"));  // never an existing one
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), ".."));
  EXPECT_FALSE(platform::MakePrivateFolder(dir.path(), "a/b"));
}

TEST(Files, RemoveTreeDoesNotFollowLinks) {
  kptest::TempFolder dir;
  const std::string outside = dir.Path("outside");
  ASSERT_TRUE(kptest::MakeFolder(outside));
  dir.Write("outside/keep.txt", "keep");
  const std::string tree = dir.Path("tree");
  ASSERT_TRUE(kptest::MakeFolder(tree));
  // A folder has to be empty before the system removes it, so the nested one makes RemoveTree work
  // from the inside out.
  ASSERT_TRUE(kptest::MakeFolder(JoinPath(tree, "inner")));
  dir.Write("tree/inner/x.txt", "x");
  dir.Write("tree/y.txt", "y");
  // Without links (Wine makes none) the tree is removed all the same.
  EXPECT_TRUE(kptest::MakeLink(outside, JoinPath(tree, "link")) || !kptest::kLinksAlwaysMade);
  EXPECT_TRUE(kptest::MakeLink(dir.Path("outside/keep.txt"), JoinPath(tree, "file_link")) ||
              !kptest::kLinksAlwaysMade);

  EXPECT_TRUE(platform::RemoveTree(tree));
  EXPECT_FALSE(platform::IsDirectory(tree));
  EXPECT_TRUE(platform::IsRegularFile(dir.Path("outside/keep.txt")));
  // The contents are compared as well, because a target emptied through its link would still pass
  // the check that it exists.
  EXPECT_EQ(platform::ReadWholeFile(dir.Path("outside/keep.txt")), "keep");
}

TEST(Files, PlainFileNames) {
  // Near misses of device names, good on each platform: CONSOLE only begins with CON, COM10 has
  // two digits, LPT0 has digit zero and NULL is a letter longer than NUL.
  for (const char* ok : {"a.txt", "SCORES", "my file.txt", "CONSOLE.TXT", "COM10", "LPT0", "NULL", ".profile"})
    EXPECT_TRUE(platform::IsPlainFileName(ok)) << ok;
  // Refused on each platform: a backslash, a colon or a line feed is turned down even where the
  // file system would take it.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "C:x", "a\nb", "/etc/passwd", "x.txt:stream"})
    EXPECT_FALSE(platform::IsPlainFileName(bad)) << bad;
  // Names Windows would give another meaning: a device, or another file once
  // it drops a trailing dot or blank.
  const char* windows_only[] = {"CON", "con.txt", "Prn", "AUX.kpg", "NUL", "nul.tar.gz", "COM1", "com9.txt",
                                "LPT1", "lpt5.bmp", "CON .txt", "CONOUT$", "COM\xB9", "a.txt.", "a.txt ",
                                "a<b", "a>b", "a\"b", "a|b", "a?b", "a*b"};
  // nul.tar.gz shows that the part before the first dot decides, and "CON .txt" that a blank
  // before that dot doesn't help. The last six names hold characters Windows forbids.
  for (const char* name : windows_only) {
#if defined(_WIN32)
    EXPECT_FALSE(platform::IsPlainFileName(name)) << name;
#else
    EXPECT_TRUE(platform::IsPlainFileName(name)) << name;
#endif
  }
}

TEST(Files, JoinPathAndTrailingSeparator) {
  // Separators on both sides of the join shrink to one. With an empty folder none is added, so "b"
  // stays relative instead of moving to the root.
  EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
#if defined(_WIN32)
  EXPECT_EQ(JoinPath("a", "b"), "a\\b");
  EXPECT_EQ(JoinPath("C:\\Temp\\", "\\b"), "C:\\Temp\\b");
  EXPECT_EQ(platform::WithTrailingSlash("a"), "a\\");
  EXPECT_EQ(platform::WithTrailingSlash("a/"), "a/");
#else
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(platform::WithTrailingSlash("a"), "a/");
  EXPECT_EQ(JoinPath("a\\", "b"), "a\\/b");  // a backslash is part of a name here
#endif
  const std::string temporary = platform::TemporaryPath();
  ASSERT_FALSE(temporary.empty());
  EXPECT_TRUE(platform::IsDirectory(temporary)) << temporary;
  // The temporary path already ends in a separator, and adding one again must change nothing.
  EXPECT_EQ(platform::WithTrailingSlash(temporary), temporary);
}

}  // namespace
