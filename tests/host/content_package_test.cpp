/*
 * Runs kpContentPackage on archives built by each test, with a recording sink standing in for the
 * run time. Unzip unpacks an archive into a folder below the temporary path, Load hands the parsed
 * files to the sink, and Start does so again for a replay. The tests then compare the order and
 * contents of the sink's calls, the recorded message boxes, and what is left in the temporary
 * path.
 */
#include "host/content/content_package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temporary_path.h"
#include "tests/support/zip_builder.h"

namespace {

namespace fs = std::filesystem;

// Keeps every delivery of a package, in order.
class RecordingSink final : public kpContentSink {
 public:
  // The task is a copy, so it can be examined after the package has read its files again. It stays
  // empty for calls that bring no task.
  struct Call {
    std::string what;  // "translator", "init", "window", "main", "sub"
    std::string name;  // folder, or the sub-task's name
    kpTaskFile task;
  };
  struct SetUp {
    std::string content_folder;
    std::vector<std::string> sound_folders, picture_folders;
    platform::WindowHandle window = nullptr;
    std::vector<kpObjectTypeEntry> object_types;
    std::vector<std::string> task_names, global_box_names;
  };

  void InitTranslator(const std::string& folder) override { calls.push_back({"translator", folder, {}}); }
  int32_t InitRunTime(const std::string& content_folder, const std::vector<std::string>& sound_folders,
                      const std::vector<std::string>& picture_folders, platform::WindowHandle window,
                      const std::vector<kpObjectTypeEntry>& object_types, const std::vector<std::string>& task_names,
                      const std::vector<std::string>& global_box_names) override {
    calls.push_back({"init", content_folder, {}});
    // Each set-up replaces the one before, so after a Start this holds the second set of
    // arguments.
    set_up = SetUp{content_folder, sound_folders, picture_folders, window, object_types, task_names, global_box_names};
    // A test sets init_result beforehand to play a run time whose set-up fails.
    return init_result;
  }
  void SetPlaygroundWindow(platform::WindowHandle window) override {
    calls.push_back({"window", {}, {}});
    window_given = window;
  }
  void LoadMainTask(const kpTaskFile& task) override { calls.push_back({"main", {}, task}); }
  void LoadSubTask(const std::string& name, const kpTaskFile& task) override { calls.push_back({"sub", name, task}); }

  // Only sub-tasks carry their name, as in "sub Mover"; the other calls appear as their bare kind.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const Call& call : calls) out.push_back(call.what == "sub" ? "sub " + call.name : call.what);
    return out;
  }
  // Gives the first match, and compares the name only for "sub". The pointer leads into calls, so
  // a later delivery or a clear makes it invalid.
  const Call* Find(const std::string& what, const std::string& name = {}) const {
    for (const Call& call : calls) {
      if (call.what == what && (what != "sub" || call.name == name)) return &call;
    }
    return nullptr;
  }

  std::vector<Call> calls;
  std::optional<SetUp> set_up;
  platform::WindowHandle window_given = nullptr;
  int32_t init_result = 0;
};

// Every test's temporary path is a folder of its own, so that what a package
// makes and leaves can be seen.
class ContentPackage : public ::testing::Test {
 protected:
  std::set<std::string> TempEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp_.path())) names.insert(entry.path().filename().string());
    return names;
  }
  // The archive lies in a folder of its own, so it does not show up in TempEntries. The check is
  // an EXPECT because an ASSERT cannot stand in a function that returns a value.
  std::string Archive(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string path = archives_.Path("content.kpz");
    EXPECT_TRUE(kptest::WriteKpz(path, files));
    return path;
  }

  kptest::TempFolder temp_;
  kptest::TempFolder archives_;
  kptest::TempFolder outside_;  // made before the temporary path is changed
  RecordingSink sink_;
  platform::MessageBoxRecorder boxes_;
  // Declared last, so it takes effect once temp_ exists and is undone before temp_ goes away.
  kptest::TemporaryPathOverride temporary_path_{temp_.path()};
};

// Eight lines come first, then box names up to an empty line, then items of three lines each after
// one more line. "62 hello  there" splits at the first blank into id 62 and a text that keeps its
// double blank. A label gets id -1 and its name with "@" in front.
const char kMainTask[] =
    "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\ncount\r\n\r\nx\r\n"
    "a\r\nINSTRUCTION\r\n62 hello  there\r\n"
    "b\r\nLABEL\r\nagain\r\n\r\n";
// The fourth line is the key name. From the seventh line on, parameter names and modes alternate
// up to an empty line: "True" gives mode 1 and "true" gives 0, so case matters. The lines end in a
// bare line feed here, unlike those of the main task.
const char kMoverTask[] =
    "1\n2\n3\nleft arrow\n5\n6\nstep\nTrue\nhow\ntrue\n\nx\nlocal\n\nx\n"
    "a\nINSTRUCTION\n5\n\n";

// A made-up handle that the tests only compare with what the sink received.
platform::WindowHandle SomeWindow() { return reinterpret_cast<platform::WindowHandle>(uintptr_t{0x1234}); }

TEST_F(ContentPackage, LoadsTheProgramIntoTheRunTime) {
  // The task list mixes a full path, names that differ only in case, a name without a file and a
  // lone dot. The objects files are packed out of name order, one of them in a subfolder.
  const std::string archive = Archive({
      {"Game.kpp", "h\nh\nh\nmain\nC:\\games\\Mover\nmover\nMAIN\ntadah\nmissing\n.\n\n"},
      {"main.kpt", kMainTask},
      {"mover.kpt", kMoverTask},
      {"tadah.kpt", "1\n2\n3\nnone\n5\n6\n\nx\n\nx\na\nINSTRUCTION\n91\n\n"},
      {"b.kpg", "h\nh\nh\nlevel\n\nx\nStar\nshine\nnone\n5\n6\nstar.bmp\n\n"},
      {"objects/a.kpg", "h\nh\nh\nscore\nlevel\n\nx\nBall\nbounce\nnone\n10\n20\nball.bmp\n\n"},
  });
  kpContentPackage package("Game", sink_);
  package.SetPlaygroundWindow(SomeWindow());
  ASSERT_TRUE(package.Unzip(archive));
  const std::string folder = package.temporary_folder();
  ASSERT_EQ(folder.rfind(temp_.path(), 0), 0u) << folder;
  // The folder's path ends in a slash, so parent_path only strips that and filename then gives the
  // folder's own name. Joining names straight onto the path below relies on the same slash.
  EXPECT_NE(fs::path(folder).parent_path().filename().string().find("Game"), std::string::npos);
  EXPECT_TRUE(platform::IsDirectory(folder));
  // Where permission bits can be read, only the owner may have access.
  if (const std::optional<uint32_t> bits = kptest::PermissionBits(folder)) {
    EXPECT_EQ(*bits & 0777, 0700u);
  }

  // Folders and links named like objects files don't count.
  const std::string foreign = outside_.Write("foreign.kpg", "h\nh\nh\nforeign\n\n");
  ASSERT_TRUE(fs::create_directory(folder + "C.KPG"));
  // Where links cannot always be made, a failed attempt is accepted and the test goes on without
  // the link.
  EXPECT_TRUE(kptest::MakeLink(foreign, folder + "D.KPG") || !kptest::kLinksAlwaysMade);

  package.Load();
  EXPECT_TRUE(boxes_.Calls().empty());
  // The path "C:\games\Mover" is cut down to "Mover". "mover" and "MAIN" repeat earlier names in
  // another case, so neither is loaded a second time.
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"window", "translator", "init", "main", "sub Mover",
                                                        "sub tadah", "sub missing", "sub ."}));
  EXPECT_EQ(sink_.window_given, SomeWindow());
  EXPECT_EQ(sink_.Find("translator")->name, folder);
  ASSERT_TRUE(sink_.set_up.has_value());
  const RecordingSink::SetUp& set_up = *sink_.set_up;
  EXPECT_EQ(set_up.content_folder, folder);
  EXPECT_EQ(set_up.sound_folders, std::vector<std::string>{folder});
  EXPECT_EQ(set_up.picture_folders, std::vector<std::string>{folder});
  EXPECT_EQ(set_up.window, SomeWindow());
  // The run time still gets the repeated names: seven here against five tasks loaded.
  EXPECT_EQ(set_up.task_names,
            (std::vector<std::string>{"main", "Mover", "mover", "MAIN", "tadah", "missing", "."}));
  // "level" stands in both files and is kept twice. The foreign name is absent, so neither the
  // folder nor the link was read as an objects file.
  EXPECT_EQ(set_up.global_box_names, (std::vector<std::string>{"score", "level", "level"}));  // A.KPG, then B.KPG
  // In the file the two numbers come before the picture, in the entry after it: 10, 20, ball.bmp
  // becomes "ball.bmp", 10, 20.
  const std::vector<kpObjectTypeEntry> types = {{"Ball", "bounce", "none", "ball.bmp", 10, 20},
                                                {"Star", "shine", "none", "star.bmp", 5, 6}};
  EXPECT_EQ(set_up.object_types, types);

  const kpTaskFile& main = sink_.Find("main")->task;
  EXPECT_EQ(main.box_names, std::vector<std::string>{"count"});
  EXPECT_EQ(main.items.ids, (std::vector<int32_t>{62, -1}));
  EXPECT_EQ(main.items.texts, (std::vector<std::string>{"hello  there", ""}));
  EXPECT_EQ(main.items.labels, (std::vector<std::string>{"", "@again"}));

  const kpTaskFile& mover = sink_.Find("sub", "Mover")->task;
  EXPECT_EQ(mover.key_name, "left arrow");
  EXPECT_EQ(mover.parameter_names, (std::vector<std::string>{"step", "how"}));
  EXPECT_EQ(mover.parameter_modes, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(mover.box_names, std::vector<std::string>{"local"});
  EXPECT_EQ(mover.items.ids, std::vector<int32_t>{5});
  EXPECT_EQ(sink_.Find("sub", "tadah")->task.items.ids, std::vector<int32_t>{91});
  // A listed task without a readable file is still handed on, as an empty one.
  for (const char* missing : {"missing", "."}) {
    const kpTaskFile& task = sink_.Find("sub", missing)->task;
    EXPECT_EQ(task.items.Count(), 0u) << missing;
    EXPECT_EQ(task.key_name, "") << missing;
  }
}

TEST_F(ContentPackage, PlayReadsTheTaskFilesAgainButKeepsTheLists) {
  const std::string archive = Archive({{"demo.kpp", "h\nh\nh\nmain\nsub\n\n"},
                                       {"main.kpt", kMainTask},
                                       {"sub.kpt", kMoverTask},
                                       {"o.kpg", "h\nh\nh\nscore\n\n\n"}});
  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(archive));
  package.Load();
  const std::string folder = package.temporary_folder();
  // Unpacked files have upper-case names, so these writes replace the package's own files. Of the
  // three changes only this one may show after Start: id 44 in place of 62.
  ASSERT_TRUE(platform::WriteWholeFile(folder + "MAIN.KPT", "1\n2\n3\n4\n5\n6\n7\n8\n\nx\na\nINSTRUCTION\n44 new\n\n"));
  ASSERT_TRUE(platform::WriteWholeFile(folder + "DEMO.KPP", "h\nh\nh\nmain\nother\n\n"));
  ASSERT_TRUE(platform::WriteWholeFile(folder + "O.KPG", "h\nh\nh\nchanged\n\n\n"));
  // Cleared so that the checks below see the deliveries of Start alone.
  sink_.calls.clear();
  sink_.set_up.reset();

  package.Start();
  // Start gives no "window" call, unlike Load, and "other" from the rewritten program file does
  // not appear.
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"translator", "init", "main", "sub sub"}));
  EXPECT_EQ(sink_.set_up->task_names, (std::vector<std::string>{"main", "sub"}));
  EXPECT_EQ(sink_.set_up->global_box_names, std::vector<std::string>{"score"});
  EXPECT_EQ(sink_.Find("main")->task.items.ids, std::vector<int32_t>{44});
  EXPECT_EQ(sink_.Find("main")->task.items.texts, std::vector<std::string>{"new"});
}

TEST_F(ContentPackage, AFailedSetUpLoadsNoTasks) {
  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(Archive({{"demo.kpp", "h\nh\nh\nmain\nsub\n\n"}, {"main.kpt", kMainTask}})));
  // The main task file is present, so only this result can be what keeps the tasks from loading.
  sink_.init_result = -2;
  package.Load();
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"window", "translator", "init"}));
}

TEST_F(ContentPackage, MissingFilesReadAsEmpty) {
  // No program file: no tasks, no object types. No main task file: a message
  // says so and no main task is handed on, on every start.
  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(Archive({{"readme.txt", "nothing to play"}})));
  package.Load();
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"window", "translator", "init"}));
  EXPECT_TRUE(sink_.set_up->task_names.empty());
  EXPECT_TRUE(sink_.set_up->object_types.empty());
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "This program has no main task file (main.kpt) that can be read, so it does not start.");
  EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
  package.Start();
  EXPECT_EQ(boxes_.Calls().size(), 2u);
}

TEST_F(ContentPackage, AMissingMainTaskFileLoadsTheOtherTasksButNoMainTask) {
  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(Archive({{"demo.kpp", "h\nh\nh\nmain\nsub\n\n"}, {"sub.kpt", kMoverTask}})));
  package.Load();
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"window", "translator", "init", "sub sub"}));
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  // The main task is also in the list, yet it is not handed on as an empty task the way a missing
  // sub-task is.
  EXPECT_NE(boxes_.Calls()[0].text.find("main.kpt"), std::string::npos) << boxes_.Calls()[0].text;
}

TEST_F(ContentPackage, AnEmptyFourthLineListsNoTasksButTheMainTaskFileIsStillRead) {
  // The names after the empty line are not tasks; main.kpt is handed on all
  // the same (the run time then finds no task "main" to load it into), and no
  // sub-task file is read.
  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(Archive({{"demo.kpp", "h\r\nh\r\nh\r\n\r\nmain\r\nsub\r\n\r\n"},
                                     {"main.kpt", kMainTask},
                                     {"sub.kpt", kMoverTask}})));
  package.Load();
  // An empty line ends the task list, and here it comes before the first name.
  EXPECT_EQ(sink_.Sequence(), (std::vector<std::string>{"window", "translator", "init", "main"}));
  EXPECT_TRUE(package.task_names().empty());
  ASSERT_TRUE(sink_.set_up.has_value());
  EXPECT_TRUE(sink_.set_up->task_names.empty());
  const kpTaskFile& main = sink_.Find("main")->task;
  EXPECT_EQ(main.box_names, std::vector<std::string>{"count"});
  EXPECT_EQ(main.items.ids, (std::vector<int32_t>{62, -1}));
  EXPECT_EQ(main.items.texts, (std::vector<std::string>{"hello  there", ""}));
}

TEST_F(ContentPackage, ContentNamesAreReducedToSafeNames) {
  // Letters, digits, dot, hyphen and underscore stay, other bytes go, and the rest is cut at 100
  // characters. The check for "." and ".." follows that step: "./" first becomes "." and then
  // nothing, while "..." stays. "../../etc/passwd" loses its slashes and keeps its four dots.
  const std::pair<std::string, std::string> cases[] = {
      {"Game", "Game"},
      {"my-game_2.v1", "my-game_2.v1"},
      {"My Game!", "MyGame"},
      {"../../etc/passwd", "....etcpasswd"},
      {"C:\\x\\y", "Cxy"},
      {"caf\xe9", "caf"},
      {std::string(150, 'n'), std::string(100, 'n')},
      {"...", "..."},
      {"..", ""},
      {".", ""},
      {"./", ""},
      {"", ""},
      {"\x01/\\ ", ""},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(ReduceContentName(name), safe) << name;
}

TEST_F(ContentPackage, ContentWithoutAUsableNameIsRefused) {
  const std::string archive = Archive({{"main.kpt", kMainTask}});
  for (const char* name : {"", "..", "//"}) {
    SCOPED_TRACE(name);
    boxes_.Clear();
    sink_.calls.clear();
    kpContentPackage package(name, sink_);
    EXPECT_FALSE(package.Unzip(archive));
    package.Load();
    package.Start();
    EXPECT_TRUE(sink_.calls.empty());
    // One message for all three calls: Unzip reports the name, and Load and Start add nothing.
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_NE(boxes_.Calls()[0].text.find("no usable name"), std::string::npos) << boxes_.Calls()[0].text;
    EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
    EXPECT_TRUE(TempEntries().empty());
  }
}

TEST_F(ContentPackage, ARefusedArchiveLoadsNothingAndLeavesNoFolder) {
  const std::string archive = archives_.Path("bad.kpz");
  ASSERT_TRUE(kptest::ZipBuilder()
                  .AddFile("demo.kpp", "h\nh\nh\nmain\n\n")
                  .AddFile("main.kpt", "checked contents", kptest::ZipBuilder::Method::kStore)
                  .Write(archive));
  // The entry is stored uncompressed, so its text can be found in the archive. The replacement has
  // the same length, which keeps sizes and offsets right and leaves the checksum as the only
  // mismatch.
  ASSERT_TRUE(kptest::PatchFileBytes(archive, "checked contents", "checked_contents"));
  kpContentPackage package("demo", sink_);
  EXPECT_FALSE(package.Unzip(archive));
  EXPECT_FALSE(package.is_unpacked());
  package.Load();
  EXPECT_TRUE(sink_.calls.empty());
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_NE(boxes_.Calls()[0].text.find("CRC"), std::string::npos) << boxes_.Calls()[0].text;
  // The program file in the same archive was intact, but one bad entry means nothing of it stays
  // behind.
  EXPECT_TRUE(TempEntries().empty());
}

TEST_F(ContentPackage, CloseRemovesOnlyItsFolderAndFollowsNoLink) {
  const std::string kept = outside_.Write("kept.txt", "still here");
  // A folder beside the package's own, under the same temporary path, shows whether Close removes
  // too much.
  ASSERT_TRUE(fs::create_directory(temp_.Path("neighbour")));
  const std::string neighbour_file = temp_.Write("neighbour/file.txt", "mine");

  kpContentPackage package("demo", sink_);
  ASSERT_TRUE(package.Unzip(Archive({{"demo.kpp", "h\nh\nh\nmain\n\n"}, {"main.kpt", kMainTask}})));
  const std::string folder = package.temporary_folder();
  // One link leads to a folder and one to a file, both outside. Close must remove the links
  // themselves and leave what they point to.
  EXPECT_TRUE(kptest::MakeLink(outside_.path(), folder + "LINK") || !kptest::kLinksAlwaysMade);
  EXPECT_TRUE(kptest::MakeLink(kept, folder + "FILE_LINK") || !kptest::kLinksAlwaysMade);
  ASSERT_TRUE(fs::create_directories(folder + "deep/er"));
  ASSERT_TRUE(platform::WriteWholeFile(folder + "deep/er/f.txt", "x"));

  const fs::path cwd_before = fs::current_path();
  EXPECT_EQ(package.Close(), 1);
  EXPECT_EQ(fs::current_path(), cwd_before);
  // symlink_status looks at the entry itself, so even a dangling link left under this name would
  // be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
  EXPECT_EQ(package.temporary_folder(), "");
  EXPECT_EQ(platform::ReadWholeFile(kept), "still here");
  EXPECT_EQ(platform::ReadWholeFile(neighbour_file), "mine");
  EXPECT_EQ(TempEntries(), std::set<std::string>{"neighbour"});
  // The first Close emptied temporary_folder(), and the repeat still returns 1 without touching
  // the neighbour.
  EXPECT_EQ(package.Close(), 1);  // a second Close finds nothing to do
  EXPECT_EQ(platform::ReadWholeFile(neighbour_file), "mine");
}

TEST_F(ContentPackage, DestroyingAnOpenPackageRemovesItsFolder) {
  {
    // The inner scope ends the package's life before the last check, without a call to Close.
    kpContentPackage package("demo", sink_);
    ASSERT_TRUE(package.Unzip(Archive({{"demo.kpp", "h\nh\nh\nmain\n\n"}})));
    EXPECT_EQ(TempEntries().size(), 1u);
  }
  EXPECT_TRUE(TempEntries().empty());
}

}  // namespace
