/*
 * Checks how zip archives are unpacked into a single flat folder under upper-case names, and how
 * bad ones are refused. A test builds its archive with ZipBuilder, or with libzip itself where
 * entries must be encrypted, and unpacks it into the innermost folder of a Playground. It then
 * compares the listing of that folder with the files expected, and in most tests the listing of
 * the parent too, where a file that escaped would show. A refused archive must leave none of its
 * files behind, even those written before the fault was found.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using kptest::ZipBuilder;

// A relative path as the system's names are held: code page 1252 bytes
// (Windows gives them as UTF-16), with '/' between the parts.
std::string NameOf(const fs::path& path) {
#if defined(_WIN32)
  return platform::Cp1252FromUtf16(path.generic_u16string());
#else
  return path.generic_string();
#endif
}

// Every entry below root, by relative path, with "/" after folders and "@"
// after links; links are not followed.
std::set<std::string> Tree(const std::string& root) {
  std::set<std::string> out;
  // The iterator doesn't go into linked folders by default, so a link shows up as one name and
  // can't lead the walk out of root.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Worked out from the path text alone, without resolving links, so a link is listed under its
    // own name.
    std::string name = NameOf(it->path().lexically_relative(root));
    // Links are tested first because is_directory() follows them: a link to a folder would
    // otherwise be marked "/".
    if (it->is_symlink()) {
      name += "@";
    } else if (it->is_directory()) {
      name += "/";
    }
    out.insert(name);
  }
  return out;
}

// A parent folder whose tree holds only the unpacking folder a/b/content/,
// so that anything written outside that folder shows up in the parent's tree.
struct Playground {
  kptest::TempFolder parent;
  // The archives get a temporary folder of their own, so that they don't appear in the parent's
  // tree.
  kptest::TempFolder archives;
  // Ends with '/', because the tests append file names to it directly.
  std::string folder;
  Playground() {
    fs::create_directories(parent.Path("a/b/content"));
    folder = parent.Path("a/b/content/");
  }
  std::set<std::string> Outside() const {
    std::set<std::string> tree = Tree(parent.path());
    // rfind from position 0 is a test for the prefix. It also drops the unpacking folder itself,
    // which Tree() lists as "a/b/content/", so a clean run leaves just "a/" and "a/b/".
    std::erase_if(tree, [](const std::string& name) { return name.rfind("a/b/content/", 0) == 0; });
    return tree;
  }
};

const std::set<std::string> kParentOnly = {"a/", "a/b/"};

TEST(Archive, FlatEntryNames) {
  // The last part of the name counts, where '/', '\\' and ':' all end a part: "sub/dir/Ball.bmp"
  // gives "BALL.BMP" and "C:x" gives "X". An empty result means that the entry has no usable name:
  // a folder, a dot name, a control character, or more than 255 bytes.
  const std::map<std::string, std::string> cases = {
      {"main.kpt", "MAIN.KPT"},
      {"sub/dir/Ball.bmp", "BALL.BMP"},
      {"..\\..\\x", "X"},
      {"../../x", "X"},
      {"/abs/x", "X"},
      {"C:\\x", "X"},
      {"C:x", "X"},
      {"caf\xe9.txt", "CAF\xc9.TXT"},  // code page 1252 letters upper-case too
      {"folder/", ""},
      {"folder\\", ""},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"a/..", ""},
      {"bad\nname", ""},
      {std::string(256, 'a'), ""},
      {std::string(255, 'a'), std::string(255, 'A')},
  };
  for (const auto& [stored, flat] : cases) EXPECT_EQ(platform::FlatEntryName(stored), flat) << stored;
}

TEST(Archive, UnpacksFlatUnderUpperCaseNames) {
  Playground ground;
  const std::string archive = ground.archives.Path("game.kpz");
  ASSERT_TRUE(ZipBuilder()
                  .AddFile("game.kpp", "line 1\r\nline 2\r\n", ZipBuilder::Method::kStore)
                  .AddFile("tasks/main.kpt", std::string(5000, 'm'), ZipBuilder::Method::kDeflate)
                  .AddDirectory("pictures")
                  .AddFile("pictures/Ball.bmp", "BM....")
                  .AddFile("empty.txt", "")
                  .Write(archive));
  const platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.message, "");
  // The folder entry is the one skipped; leaving it out doesn't make the unpacking fail.
  EXPECT_EQ(result.skipped, 1u);
  EXPECT_EQ(Tree(ground.folder), (std::set<std::string>{"GAME.KPP", "MAIN.KPT", "BALL.BMP", "EMPTY.TXT"}));
  EXPECT_EQ(ground.Outside(), kParentOnly);
  // Contents are kept byte for byte, so the "\r\n" line ends must come back unchanged on every
  // system.
  EXPECT_EQ(platform::ReadWholeFile(ground.folder + "GAME.KPP"), "line 1\r\nline 2\r\n");
  EXPECT_EQ(platform::ReadWholeFile(ground.folder + "MAIN.KPT"), std::string(5000, 'm'));
  EXPECT_EQ(platform::ReadWholeFile(ground.folder + "EMPTY.TXT"), "");
  // The program's own lookups use the names as written, in any case.
  for (const char* lookup : {"main.kpt", "Main.Kpt", "ball.bmp", "game.kpp"}) {
    EXPECT_TRUE(platform::FindFileNoCase(ground.folder, lookup).has_value()) << lookup;
  }
}

TEST(Archive, NamesFlaggedUtf8AreConvertedToCodePage1252) {
  Playground ground;
  const std::string archive = ground.archives.Path("game.kpz");
  ASSERT_TRUE(ZipBuilder()
                  .AddFileWithUtf8Name("caf\xC3\xA9.bmp", "BM")             // U+00E9
                  .AddFileWithUtf8Name("\xE2\x82\xAC.txt", "euro")           // U+20AC, byte 0x80 of 1252
                  .AddFileWithUtf8Name("\xE6\x97\xA5\xE6\x9C\xAC.txt", "x")  // no 1252 characters: left out
                  .AddFileWithUtf8Name("main.kpt", "m")
                  .AddFile("na\xEFve.txt", "raw")                           // not flagged: 1252 bytes as they are
                  .Write(archive));
  const platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder);
  ASSERT_TRUE(result.ok) << result.message;
  // Only the name without 1252 characters is left out; the rest of the archive is still unpacked.
  EXPECT_EQ(result.skipped, 1u);
  // Upper-casing comes after the conversion and works on 1252 letters: 0xE9 becomes 0xC9 and 0xEF
  // becomes 0xCF, while the euro sign, 0x80, has no case.
  EXPECT_EQ(Tree(ground.folder), (std::set<std::string>{"CAF\xC9.BMP", "\x80.TXT", "MAIN.KPT", "NA\xCFVE.TXT"}));
  // The lookup must ignore case for accented letters too: 0xE9 is asked for and 0xC9 is on disk.
  EXPECT_TRUE(platform::FindFileNoCase(ground.folder, "caf\xE9.bmp").has_value());
}

TEST(Archive, ReplacesFilesAndDropsStoredPermissions) {
  Playground ground;
  const std::string old_file = ground.folder + "MAIN.KPT";
  // Put there before unpacking, so that the archive's main.kpt has a file to replace.
  ASSERT_TRUE(platform::WriteWholeFile(old_file, "old contents"));
  const std::string archive = ground.archives.Path("game.kpz");
  ASSERT_TRUE(ZipBuilder()
                  .AddFile("main.kpt", "new")
                  .AddFile("setuid.txt", "s", ZipBuilder::Method::kStore, 0104777)
                  .AddFile("a.txt", "first")
                  .AddFile("x/A.TXT", "second")
                  .AddFile("y\\a.Txt", "last")
                  .Write(archive));
  const platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(platform::ReadWholeFile(old_file), "new");
  EXPECT_EQ(platform::ReadWholeFile(ground.folder + "A.TXT"), "last");  // equal apart from case: the last wins
  // Five entries give three files, because the three spellings of a.txt share one flat name.
  EXPECT_EQ(Tree(ground.folder), (std::set<std::string>{"MAIN.KPT", "SETUID.TXT", "A.TXT"}));
  for (const char* name : {"MAIN.KPT", "SETUID.TXT", "A.TXT"}) {
    EXPECT_TRUE(platform::IsRegularFile(ground.folder + name)) << name;
    // Where the helper gives no permission bits, this check is passed over.
    if (const std::optional<uint32_t> bits = kptest::PermissionBits(ground.folder + name)) {
      // The files are for their owner alone, whatever the archive says: setuid.txt was stored with
      // mode 04777.
      EXPECT_EQ(*bits, 0600u) << name;
    }
  }
}

struct HostileCase {
  const char* what;
  // Gets the Playground as well, because some cases need the real path of its parent folder.
  std::function<void(ZipBuilder&, const Playground&)> build;
  bool accepted;
  // Must be empty for a refused archive, whose files are all taken back.
  std::set<std::string> files;  // what the folder holds afterwards
  const char* message_part;     // in the refusal message
  platform::UnpackLimits limits;
  // Bytes of the written archive changed behind its CRC (same length).
  const char* damage_from = nullptr;
  // Must be as long as damage_from, or the offsets stored in the archive would no longer fit. Both
  // stay null in the rows that leave them out.
  const char* damage_to = nullptr;
};

TEST(Archive, HostileArchivesAreReducedOrRefused) {
  // In the last braces, {} keeps the default limits, and {3, 1 << 20} means at most 3 entries and
  // 1 MiB in all.
  const HostileCase cases[] = {
      {"parent steps", [](ZipBuilder& z, const Playground&) { z.AddFile("../../x", "1").AddFile("..\\..\\y", "2"); },
       true, {"X", "Y"}, "", {}},
      {"absolute paths",
       [](ZipBuilder& z, const Playground& g) {
         // The second name is a real absolute path into the parent folder: if it were followed,
         // abs_y would show up in Outside().
         z.AddFile("/abs/x", "1").AddFile(g.parent.path() + "abs_y", "2");
       },
       true, {"X", "ABS_Y"}, "", {}},
      {"drive prefix", [](ZipBuilder& z, const Playground&) { z.AddFile("C:\\x", "1").AddFile("D:y", "2"); }, true,
       {"X", "Y"}, "", {}},
      {"link entries",
       [](ZipBuilder& z, const Playground& g) {
         // Link entries are left out altogether, neither made as links nor written as files
         // holding the target's path.
         z.AddSymlink("link", "../../../outside").AddSymlink("abs_link", g.parent.path()).AddFile("keep.txt", "k");
       },
       true, {"KEEP.TXT"}, "", {}},
      {"folders and empty names",
       [](ZipBuilder& z, const Playground&) {
         // The stored mode counts as well as the name: folder_by_mode has a plain name, but its
         // mode 040755 marks a folder.
         z.AddDirectory("dir").AddFile("folder_by_mode", "", ZipBuilder::Method::kStore, 040755).AddFile("a/", "");
         // Mode 010644 marks a named pipe, which is left out like the folders.
         z.AddFile("a/.", "").AddFile("a/..", "").AddFile("fifo", "", ZipBuilder::Method::kStore, 010644);
       },
       true, {}, "", {}},
      {"20000 entries",
       [](ZipBuilder& z, const Playground&) {
         // Twice the default cap of 10000; the entries are empty, so only their number can refuse
         // the archive.
         for (int i = 0; i < 20000; ++i) z.AddFile("f" + std::to_string(i), "", ZipBuilder::Method::kStore);
       },
       false, {}, "10000 entries", {}},
      {"entries over a lower cap",
       [](ZipBuilder& z, const Playground&) {
         for (int i = 0; i < 4; ++i) z.AddFile("f" + std::to_string(i), "x", ZipBuilder::Method::kStore);
       },
       false, {}, "3 entries", {3, 1 << 20}},
      // A small archive that unpacks to far more than the cap; the cap is
      // lowered so that the test writes little to disk (the default is checked below).
      {"a bomb past the cap", [](ZipBuilder& z, const Playground&) { z.AddFile("a.txt", "a").AddZeros("bomb", 64u << 20); },
       false, {}, "4 MiB", {10000, 4 << 20}},
      {"files that add up past the cap",
       [](ZipBuilder& z, const Playground&) { z.AddZeros("one", 600 << 10).AddZeros("two", 600 << 10); },
       false, {}, "1 MiB", {10000, 1 << 20}},
      {"a bad CRC",
       [](ZipBuilder& z, const Playground&) {
         // Stored without compression, so that the contents stand in the archive as written and
         // the patch can find them. good.txt comes first and must be taken back when bad.txt
         // fails.
         z.AddFile("good.txt", "fine").AddFile("bad.txt", "checked contents", ZipBuilder::Method::kStore);
       },
       false, {}, "CRC", {}, "checked contents", "checked_contents"},
      // Names by which Windows would reach a device or another file; they
      // are plain names elsewhere.
      {"device names, trailing dots and blanks, streams",
       [](ZipBuilder& z, const Playground&) {
         z.AddFile("con", "1").AddFile("dir/NUL.txt", "2").AddFile("com1.bmp", "3").AddFile("lpt9", "4");
         // The colon cuts the name as a drive prefix does, so "main.kpt:hidden" gives a plain file
         // HIDDEN on every system.
         z.AddFile("dot.", "5").AddFile("blank ", "6").AddFile("main.kpt:hidden", "7").AddFile("keep.txt", "k");
       },
       true,
#if defined(_WIN32)
       {"HIDDEN", "KEEP.TXT"},
#else
       {"CON", "NUL.TXT", "COM1.BMP", "LPT9", "DOT.", "BLANK ", "HIDDEN", "KEEP.TXT"},
#endif
       "", {}},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Playground for each case, so that files from one can't hide a failure in the next.
    Playground ground;
    ZipBuilder builder;
    c.build(builder, ground);
    const std::string archive = ground.archives.Path("hostile.kpz");
    ASSERT_TRUE(builder.Write(archive));
    if (c.damage_from != nullptr) {
      ASSERT_TRUE(kptest::PatchFileBytes(archive, c.damage_from, c.damage_to));
    }
    const platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder, c.limits);
    EXPECT_EQ(result.ok, c.accepted) << result.message;
    // For refused archives this compares with an empty set, which shows that nothing written on
    // the way was left.
    EXPECT_EQ(Tree(ground.folder), c.files);
    EXPECT_EQ(ground.Outside(), kParentOnly);
    if (c.accepted) {
      EXPECT_EQ(result.message, "");
    } else {
      // Searched for only on refusal: accepted cases have an empty message_part, which would be
      // found in any message.
      EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
      EXPECT_TRUE(result.files.empty());
    }
  }
}

TEST(Archive, EncryptedEntriesRefuseTheArchive) {
  // No password is ever asked for: an entry that can't be read without one
  // refuses the whole archive, and what was written before it is taken back.
  for (const zip_uint16_t method : {zip_uint16_t{ZIP_EM_TRAD_PKWARE}, zip_uint16_t{ZIP_EM_AES_128}}) {
    SCOPED_TRACE(method);
    Playground ground;
    const std::string archive = ground.archives.Path("locked.kpz");
    int error_code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error_code);
    ASSERT_NE(zip, nullptr);
    // libzip doesn't copy these buffers and reads them only in zip_close, so they must live until
    // then; static storage sees to that.
    static const char kPlain[] = "readable";
    static const char kSecret[] = "locked away";
    const zip_int64_t plain =
        zip_file_add(zip, "plain.txt", zip_source_buffer(zip, kPlain, sizeof kPlain - 1, 0), ZIP_FL_ENC_RAW);
    const zip_int64_t secret =
        zip_file_add(zip, "secret.txt", zip_source_buffer(zip, kSecret, sizeof kSecret - 1, 0), ZIP_FL_ENC_RAW);
    // zip_file_add returns a negative number on failure, which the cast to unsigned below would
    // turn into a huge index.
    ASSERT_GE(plain, 0);
    ASSERT_GE(secret, 0);
    if (zip_file_set_encryption(zip, static_cast<zip_uint64_t>(secret), method, "password") != 0) {
      // Frees the handle without writing the archive, since the skip returns before zip_close. The
      // skip ends the whole test, along with any method still to come.
      zip_discard(zip);
      GTEST_SKIP() << "this libzip can't write encryption method " << method;
    }
    ASSERT_EQ(zip_close(zip), 0);

    const platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder);
    EXPECT_FALSE(result.ok);
    // The message must name the entry that could not be read.
    EXPECT_NE(result.message.find("secret.txt"), std::string::npos) << result.message;
    EXPECT_TRUE(result.files.empty());
    EXPECT_TRUE(Tree(ground.folder).empty());
    EXPECT_EQ(ground.Outside(), kParentOnly);
  }
}

TEST(Archive, DefaultCapsAreTenThousandEntriesAndTwoHundredFiftySixMiB) {
  const platform::UnpackLimits limits;
  EXPECT_EQ(limits.max_entries, 10000u);
  // 256 MiB is 268435456 bytes. The cases above that test the size use lower caps, so the defaults
  // are pinned here.
  EXPECT_EQ(limits.max_total_bytes, 256ull << 20);
}

TEST(Archive, RefusesWhatIsNoArchiveAndPlantedLinks) {
  Playground ground;
  const std::string outside = ground.parent.Write("target.txt", "untouched");
  // A link planted under an entry's name; where the system makes no links
  // (Wine), a folder takes its place, which no file can be written over either.
  const bool linked = kptest::MakeLink(outside, ground.folder + "X.TXT");
  // Failing to make the link is accepted only on systems where links can't be counted on;
  // elsewhere it would quietly weaken the test.
  EXPECT_TRUE(linked || !kptest::kLinksAlwaysMade);
  if (!linked) {
    ASSERT_TRUE(kptest::MakeFolder(ground.folder + "X.TXT"));
  }
  const std::string archive = ground.archives.Path("game.kpz");
  // first.txt comes before the blocked entry, so that there is a written file to take back.
  ASSERT_TRUE(ZipBuilder().AddFile("first.txt", "1").AddFile("x.txt", "overwrite?").Write(archive));
  platform::UnpackResult result = platform::UnpackArchive(archive, ground.folder);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("X.TXT"), std::string::npos) << result.message;
  // Writing through the link would have changed this file, although it lies outside the unpacking
  // folder.
  EXPECT_EQ(platform::ReadWholeFile(outside), "untouched");
  EXPECT_EQ(Tree(ground.folder), (std::set<std::string>{linked ? "X.TXT@" : "X.TXT/"}));  // FIRST.TXT was taken back

  const std::string not_zip = ground.archives.Write("plain.kpz", "this is not a zip archive");
  // A file that is no zip and a path with no file must both give the same kind of message.
  for (const std::string& path : {not_zip, ground.archives.Path("missing.kpz")}) {
    result = platform::UnpackArchive(path, ground.folder);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("could not be opened"), std::string::npos) << result.message;
  }
  result = platform::UnpackArchive(archive, ground.parent.Path("no_such_folder/"));
  EXPECT_FALSE(result.ok);
  // The unpacking folder must exist beforehand: a missing one is refused and not created.
  EXPECT_FALSE(fs::exists(ground.parent.Path("no_such_folder")));
}

}  // namespace
