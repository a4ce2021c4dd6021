/*
 * Runs kpDirectoryArray on a real folder tree and kpTraceLog on a real file, both in temporary
 * folders. Lists are compared whole, so a missing, extra or misplaced path fails the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/content/directory_array.h"
#include "host/content/trace_log.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Listed(const kpDirectoryArray& list) {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetFile(i));
  return paths;
}

TEST(ContentDirectory, ListsEveryFileBelowAFolderWithoutFollowingLinks) {
  kptest::TempFolder root;
  kptest::TempFolder outside;
  outside.Write("secret.txt", "not listed");
  fs::create_directories(root.Path("sub/deeper"));
  // Both spellings of win386.swp are written and neither is expected below: the name is skipped
  // whatever its case.
  for (const char* name : {"b.txt", "a.txt", "win386.swp", "WIN386.SWP", "sub/c.txt", "sub/deeper/d.txt"}) {
    root.Write(name, "x");
  }
  // The link leads to a folder, yet it is expected as one plain entry and secret.txt not at all.
  ASSERT_EQ(::symlink(outside.path().c_str(), root.Path("link").c_str()), 0);
  // The names run from n10 to n29, all with two digits, so text order and number order agree.
  for (int i = 0; i < 20; ++i) root.Write("sub/deeper/n" + std::to_string(10 + i), "x");  // past the first room

  kpDirectoryArray list;
  EXPECT_EQ(list.ReadDirectory(root.path()), kpDirectoryArray::kDone);
  const std::string& r = root.path();
  std::vector<std::string> expected = {r + "a.txt", r + "b.txt", r + "link", r + "sub/c.txt", r + "sub/deeper/d.txt"};
  for (int i = 0; i < 20; ++i) expected.push_back(r + "sub/deeper/n" + std::to_string(10 + i));
  EXPECT_EQ(Listed(list), expected);
  EXPECT_EQ(list.GetFile(list.GetCount()), nullptr);
  EXPECT_EQ(list.GetFile(-1), nullptr);

  // A folder that does not exist reads as an empty list with kDone, not as an error.
  kpDirectoryArray missing;
  EXPECT_EQ(missing.ReadDirectory(root.Path("no_such_folder/")), kpDirectoryArray::kDone);
  EXPECT_EQ(missing.GetCount(), 0);
  EXPECT_EQ(missing.GetFile(0), nullptr);

  kpDirectoryArray added;
  // Folder and name are joined as they are, so the folder brings its own slash.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(added.AddFile("f/", std::to_string(i)), kpDirectoryArray::kDone);
  EXPECT_EQ(added.GetCount(), 9);
  EXPECT_STREQ(added.GetFile(8), "f/8");
}

TEST(ContentDirectory, TraceLogAppendsFormattedLines) {
  kptest::TempFolder dir;
  const std::string path = dir.Write("trace.txt", "from an earlier run\n");
  kpTraceLog log(3, path);
  // Opening the log has already emptied the file before the first line is written.
  EXPECT_EQ(platform::ReadWholeFile(path), "");
  log.Log("Out of memory on %s", "Grow");
  log.Log("%d of %d", 2, 3);
  EXPECT_EQ(platform::ReadWholeFile(path), "Out of memory on Grow\n2 of 3\n");
}

}  // namespace
