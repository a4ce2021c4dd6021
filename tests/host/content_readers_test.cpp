/*
 * Checks how program text becomes lists, from single lines up to whole files. A text, held in
 * memory or written to a temporary folder, is wrapped in a kpProgramTextFile that the readers
 * consume from front to back, so each parse starts from a fresh one. The later tests build on what
 * the earlier ones settle: where a line ends, how a path loses its folders and how an item is
 * split. Many cases stop early or run past the end, because an empty line, which is also what the
 * end gives, closes a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content/program_files.h"
#include "host/content/program_text_file.h"
#include "tests/support/temp_folder.h"

namespace {

// The lines of a text up to the end: ReadLine keeps giving empty lines there,
// so the number of lines to take is given.
std::vector<std::string> Lines(kpProgramTextFile& file, size_t count) {
  std::vector<std::string> lines;
  // Each call moves the file on, so a second call to Lines on the same file would go on from where
  // this one stopped.
  for (size_t i = 0; i < count; ++i) lines.push_back(ReadLine(file));
  return lines;
}

std::string Text(size_t length, char c) { return std::string(length, c); }

TEST(ContentReaders, ReadLineKeepsEveryCharacter) {
  struct Case {
    const char* what;
    std::string contents;
    std::vector<std::string> lines;  // followed by an empty line at the end
  };
  // 511 characters is the longest piece one ReadLine returns. A longer line comes back over
  // several calls: 512 characters give a piece of 511 and then "r". A line of exactly 511 must not
  // leave an extra empty line behind, even when its CR LF falls just after the full piece.
  const std::string piece = Text(511, 'p');
  const Case cases[] = {
      {"CR LF line ends", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF line ends", "one\ntwo\n", {"one", "two"}},
      {"last line without a line feed", "one\nlast", {"one", "last"}},
      {"a lone CR stays", "x\ry\n", {"x\ry"}},
      {"only the CR before the LF goes", "a\r\r\n", {"a\r"}},
      {"empty lines", "\n\r\nz", {"", "", "z"}},
      {"a line of exactly 511", piece + "\nnext\n", {piece, "next"}},
      {"a line of exactly 511 with CR LF", piece + "\r\nnext", {piece, "next"}},
      {"510 and CR LF", Text(510, 'q') + "\r\n", {Text(510, 'q')}},
      {"a line of 512", piece + "r\n", {piece, "r"}},
      {"two whole pieces and a rest", piece + piece + "tail\r\n", {piece, piece, "tail"}},
      {"a CR after a full piece that ends no line", piece + "\rx\n", {piece, "\rx"}},
      {"a CR after a full piece at the end", piece + "\r", {piece, "\r"}},
      {"bytes of every kind", std::string("\x01\xff\t \x80", 5) + "\n", {std::string("\x01\xff\t \x80", 5)}},
  };
  kptest::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected = c.lines;
    // Two extra reads show that the end keeps giving empty lines, not just one. "one\nlast" is
    // therefore read four times.
    expected.push_back("");
    expected.push_back("");
    // The same contents go through memory and through disk, and both must split alike.
    kpProgramTextFile memory = kpProgramTextFile::FromText(c.contents);
    EXPECT_EQ(Lines(memory, expected.size()), expected);
    kpProgramTextFile file(dir.Write("lines.txt", c.contents));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(Lines(file, expected.size()), expected);
  }
  // A missing file reads like an empty one, so only IsOpen tells the two apart.
  kpProgramTextFile missing(dir.Path("missing.txt"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(ReadLine(missing), "");
}

TEST(ContentReaders, StripDirectoryKeepsTheLastComponent) {
  // Both slashes separate, and the last of either kind decides: "a\b/c" and "a/b\c" both give "c".
  // A text that ends in a separator leaves an empty name.
  const std::pair<std::string, std::string> cases[] = {
      {"main", "main"},         {"C:\\Kelpie\\Games\\main", "main"}, {"games/demo/main", "main"},
      {"a\\b/c", "c"},          {"a/b\\c", "c"},                     {"folder\\", ""},
      {"", ""},                 {"..\\..", ".."},                    {"sub task", "sub task"},
  };
  for (const auto& [text, name] : cases) {
    std::string changed = text;
    StripDirectory(changed);
    EXPECT_EQ(changed, name) << text;
  }
}

TEST(ContentReaders, ItemsFollowTheItemTable) {
  // An item takes three lines: one that only has to be non-empty, the kind, and the parameter.
  // Kinds match by exact case. A skipped item still uses up its three lines, so the empty
  // parameter of item 6 does not end the list, while the empty line before item 10 does.
  const std::string text =
      "1\nINSTRUCTION\n62 two  words\n"  // the parameter text keeps both blanks
      "2\nINSTRUCTION\n62\n"
      "3\nINSTRUCTION\n\n"
      "4\nLABEL\nloop\n"
      "5\ninstruction\n17 dropped\n"  // unknown kind: nothing added
      "6\nCOMMENT\n\n"
      "7\nINSTRUCTION\n12 \n"           // a blank and no text
      "8\nINSTRUCTION\n 9 x\n"          // no id before the blank
      "9\nINSTRUCTION\n-5abc rest of it\n"
      "\n"
      "10\nINSTRUCTION\n1 after the end\n";
  kpProgramTextFile file = kpProgramTextFile::FromText(text);
  kpTaskItems items;
  ParseItems(file, items);
  // The id is the number before the first blank: "-5abc rest of it" gives -5, and " 9 x" has
  // nothing there and gives 0. An empty parameter gives -1, as does a label.
  EXPECT_EQ(items.ids, (std::vector<int32_t>{62, 62, -1, -1, 12, 0, -5}));
  EXPECT_EQ(items.texts, (std::vector<std::string>{"two  words", "", "", "", "", "9 x", "rest of it"}));
  // The lists run in parallel, so an instruction holds an empty label and a label an empty text.
  EXPECT_EQ(items.labels, (std::vector<std::string>{"", "", "", "@loop", "", "", ""}));
  EXPECT_EQ(items.break_flags, std::vector<int32_t>(7, 0));
  EXPECT_EQ(items.Count(), 7u);
}

TEST(ContentReaders, ProgramFileListsTaskNames) {
  struct Case {
    const char* what;
    std::string contents;
    std::vector<std::string> names;
  };
  // Three header lines come first, then names up to an empty line. That check applies to the line
  // as read, before its folders go: "folder\" adds an empty name and "main" still follows.
  const Case cases[] = {
      {"names up to an empty line", "h1\nh2\nh3\nmain\nsub\n\nignored\n", {"main", "sub"}},
      {"an empty fourth line", "h1\nh2\nh3\n\nmain\n", {}},
      {"paths as task names", "h\nh\nh\nC:\\games\\demo\\main\nfolder/Sub\n\n", {"main", "Sub"}},
      {"CR LF and no closing empty line", "h1\r\nh2\r\nh3\r\nmain\r\nsub", {"main", "sub"}},
      {"a name listed twice", "h\nh\nh\nsub\nsub\n\n", {"sub", "sub"}},
      {"a path that ends in a separator", "h\nh\nh\nfolder\\\nmain\n\n", {"", "main"}},
      {"a file shorter than its header", "h1\nh2\n", {}},
  };
  kptest::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kpProgramTextFile file(dir.Write("game.kpp", c.contents));
    EXPECT_EQ(ParseProgramFile(file), c.names);
  }
}

TEST(ContentReaders, ObjectsFilesAppendBoxesAndObjectTypes) {
  kptest::TempFolder dir;
  // After the box names, their closing empty line and one skipped line, each object type takes six
  // lines. Numbers are read as far as they go: "  -12xyz" gives -12 and "abc" gives 0.
  const std::string first =
      "h1\r\nh2\r\nh3\r\nscore\r\nlives\r\n\r\nnot interpreted\r\n"
      "Ball\r\nbounce\r\nnone\r\n  -12xyz\r\n+30\r\nball.bmp\r\n"
      "Wall\r\nnone\r\nstop\r\nabc\r\n7\r\nwall.bmp\r\n\r\n";
  // Only an empty first line ends the types; the empty third line of Star is just an empty field.
  const std::string second = "h\nh\nh\nlevel\n\nx\nStar\nshine\n\n5\n6\nstar.bmp";  // no closing empty line
  std::vector<std::string> boxes;
  std::vector<kpObjectTypeEntry> types;
  kpProgramTextFile one(dir.Write("a.kpg", first));
  ParseObjectsFile(one, boxes, types);
  // The second file goes into the same lists and must add to them, not replace them.
  kpProgramTextFile two(dir.Write("b.kpg", second));
  ParseObjectsFile(two, boxes, types);
  EXPECT_EQ(boxes, (std::vector<std::string>{"score", "lives", "level"}));
  const std::vector<kpObjectTypeEntry> expected = {
      {"Ball", "bounce", "none", "ball.bmp", -12, 30},
      {"Wall", "none", "stop", "wall.bmp", 0, 7},
      {"Star", "shine", "", "star.bmp", 5, 6},
  };
  EXPECT_EQ(types, expected);

  std::vector<std::string> no_boxes;
  std::vector<kpObjectTypeEntry> no_types;
  // Even with no boxes, the line after the closing empty line is skipped. The next empty line ends
  // the types before "Ball".
  kpProgramTextFile empty_lists = kpProgramTextFile::FromText("h\nh\nh\n\nx\n\nBall\n");
  ParseObjectsFile(empty_lists, no_boxes, no_types);
  EXPECT_TRUE(no_boxes.empty());
  EXPECT_TRUE(no_types.empty());
}

TEST(ContentReaders, MainTaskFile) {
  const std::string text =
      "1\n2\n3\n4\n5\n6\n7\n8\ncount\nname\n\nnot interpreted\n"
      "a\nLABEL\ntop\n"
      "b\nINSTRUCTION\n5 count\n"
      "c\nINSTRUCTION\n40 top\n"
      "\n";
  kpProgramTextFile file = kpProgramTextFile::FromText(text);
  const kpTaskFile task = ParseMainTaskFile(file);
  EXPECT_EQ(task.box_names, (std::vector<std::string>{"count", "name"}));
  EXPECT_EQ(task.items.ids, (std::vector<int32_t>{-1, 5, 40}));
  EXPECT_EQ(task.items.texts, (std::vector<std::string>{"", "count", "top"}));
  // The "@" is added to the label only; the instruction's text "top" stays as written.
  EXPECT_EQ(task.items.labels, (std::vector<std::string>{"@top", "", ""}));
  EXPECT_TRUE(task.parameter_names.empty());
  EXPECT_EQ(task.key_name, "");
}

TEST(ContentReaders, SubTaskFileParametersAndKey) {
  struct Case {
    const char* what;
    std::string contents;
    std::string key;
    std::vector<std::string> parameters;
    std::vector<int32_t> modes;
    std::vector<std::string> boxes;
    std::vector<int32_t> ids;
  };
  // The fourth of six header lines is the key. Parameters follow as pairs of name and mode up to
  // an empty name, and only the exact "True" gives 1. In the third case the mode is read past the
  // end as an empty line, so "last" gets 0.
  const Case cases[] = {
      {"modes and key",
       "1\r\n2\r\n3\r\nleft arrow\r\n5\r\n6\r\nspeed\r\nTrue\r\nname\r\ntrue\r\nother\r\nTRUE\r\n\r\nx\r\n"
       "temp\r\n\r\nx\r\nl\r\nINSTRUCTION\r\n3 speed\r\n\r\n",
       "left arrow",
       {"speed", "name", "other"},
       {1, 0, 0},
       {"temp"},
       {3}},
      {"no key, no parameters", "1\n2\n3\nnone\n5\n6\n\nx\n\nx\nl\nLABEL\nend\n", "none", {}, {}, {}, {-1}},
      {"a parameter whose mode line is missing", "1\n2\n3\nk\n5\n6\nlast", "k", {"last"}, {0}, {}, {}},
      {"an empty file", "", "", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kpProgramTextFile file = kpProgramTextFile::FromText(c.contents);
    const kpTaskFile task = ParseSubTaskFile(file);
    EXPECT_EQ(task.key_name, c.key);
    EXPECT_EQ(task.parameter_names, c.parameters);
    EXPECT_EQ(task.parameter_modes, c.modes);
    EXPECT_EQ(task.box_names, c.boxes);
    EXPECT_EQ(task.items.ids, c.ids);
  }
}

}  // namespace
