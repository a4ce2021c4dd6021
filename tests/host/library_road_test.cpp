// Whole programs taken down the library road: a .kpz made by the test is
// unpacked by a content package, handed to the run time through the exported
// functions, and run tick by tick on a headless window (rt_Perform, the cw_
// functions, pw_DrawThePlayground) to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "platform/files.h"
#include "platform/graphics_bitmap.h"
#include "platform/windows.h"
#include "tests/support/kpz_program.h"
#include "tests/support/library_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

namespace fs = std::filesystem;

using kptest::KpzProgram;
using kptest::KpzTask;
using kptest::LibraryHost;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Writes the text in the AC's place: LOAD STRING, WRITE-SCREEN STRING.
KpzTask& Say(KpzTask& task, const std::string& text) {
  return task.Command(kpCmdLoadString, Quoted(text)).Command(kpCmdWriteScreenString);
}

// Asks for a name and greets it: the conversation program.
KpzProgram Greeter(const std::string& content_name) {
  KpzProgram program(content_name);
  KpzTask& main = program.Task("main");
  Say(main, "What is your name?\\");
  main.Command(kpCmdReadScreenString)
      .Command(kpCmdPrependString, Quoted("Hello, "))
      .Command(kpCmdAppendString, Quoted("!\\"))
      .Command(kpCmdWriteScreenString)
      .Command(kpCmdExitProgram);
  return program;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class LibraryRoad : public ::testing::Test {
 protected:
  std::string Pack(const KpzProgram& program) {
    const std::string path = archives_.Path("content.kpz");
    EXPECT_TRUE(program.Write(path));
    return path;
  }

  kptest::TempFolder archives_;
};

TEST_F(LibraryRoad, ConversationProgramReadsANameAndAnswers) {
  struct Case {
    const char* typed;
    const char* conversation;
  };
  const Case cases[] = {
      {"Ann", "What is your name?\r\nHello, Ann!\r\n"},
      {"Mary  Lou", "What is your name?\r\nHello, Mary  Lou!\r\n"},
      {"", "What is your name?\r\nHello, !\r\n"},
      {"a\\b", "What is your name?\r\nHello, a\r\nb!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LibraryHost host;
    ASSERT_TRUE(host.Open(Pack(Greeter("My Game")), "My Game"));
    // Until a line is typed, the program waits with its question shown.
    EXPECT_EQ(host.Run(), LibraryHost::Stop::kWaitingForInput);
    EXPECT_EQ(host.Conversation(), "What is your name?\r\n");

    host.Type(c.typed);
    EXPECT_EQ(host.Run(), LibraryHost::Stop::kEnded);
    EXPECT_EQ(host.Conversation(), c.conversation);
    EXPECT_EQ(host.Answered(), std::vector<std::string>{c.typed});
    EXPECT_EQ(host.PassResults().back(), -4);
    EXPECT_FALSE(host.running());
    EXPECT_TRUE(host.Messages().empty()) << ::testing::PrintToString(host.Messages());

    // Closing removes the content folder and leaves nothing else behind.
    const std::string folder = host.package()->temporary_folder();
    EXPECT_TRUE(platform::IsDirectory(folder));
    host.Close();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(Entries(host.temporary_path().path()).empty());
  }
}

// A sub-task with a by-value, a by-value number and an in/out parameter, a
// global box from the objects file, and a loop inside the sub-task.
KpzProgram GreetingsProgram() {
  KpzProgram program("greetings");
  program.Global("Calls");
  KpzTask& main = program.Task("main");
  main.Box("Name");
  main.Command(kpCmdLoadNumber, "0").Command(kpCmdStoreBox, "Calls");
  main.Command(kpCmdReadScreenString).Command(kpCmdStoreBox, "Name");
  main.Command(kpCmdExecuteSubTask, "greet (Name, 3, Calls)");
  main.Command(kpCmdLoadBox, "Calls").Command(kpCmdWriteScreenNumber);
  Say(main, " greetings; the AC is ");
  main.Command(kpCmdExecuteSubTask, "greet (\"Cy\", 1, Calls)");
  main.Command(kpCmdWriteScreenString).Command(kpCmdExitProgram);

  KpzTask& greet = program.Task("greet");
  greet.Parameter("who", false).Parameter("times", false).Parameter("count", true);
  greet.Command(kpCmdSetLoop, "times");
  greet.Label("again");
  greet.Command(kpCmdLoadBox, "who").Command(kpCmdPrependString, Quoted("Hi ")).Command(kpCmdAppendString,
                                                                                       Quoted("\\"));
  greet.Command(kpCmdWriteScreenString);
  greet.Command(kpCmdLoadBox, "count").Command(kpCmdAddNumber, "1").Command(kpCmdStoreBox, "count");
  greet.Command(kpCmdJumpLoop, "@again");
  greet.Command(kpCmdLoadString, Quoted("done")).Command(kpCmdEndSubTask);
  return program;
}

TEST_F(LibraryRoad, SubTaskCallsRunThroughTheRoad) {
  LibraryHost host;
  ASSERT_TRUE(host.Open(Pack(GreetingsProgram()), "greetings"));
  host.Type("Bo");
  EXPECT_EQ(host.Run(), LibraryHost::Stop::kEnded);
  EXPECT_EQ(host.Conversation(), "Hi Bo\r\nHi Bo\r\nHi Bo\r\n3 greetings; the AC is Hi Cy\r\ndone");
  EXPECT_TRUE(host.Messages().empty()) << ::testing::PrintToString(host.Messages());
}

TEST_F(LibraryRoad, RunTimeErrorEndsTheRunWithResultTwo) {
  struct Case {
    const char* name;
    void (*build)(KpzProgram&);
    const char* conversation;
    const char* message;
  };
  const Case cases[] = {
      {"DivisionByZero",
       [](KpzProgram& program) {
         KpzTask& main = program.Task("main");
         Say(main, "before\\");
         main.Command(kpCmdLoadNumber, "10").Command(kpCmdDivideNumber, "0");
         Say(main, "after");
       },
       "before\r\n", "[Runtime Error] ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0."},
      {"WrongAcTypeInASubTask",
       [](KpzProgram& program) {
         KpzTask& main = program.Task("main");
         main.Command(kpCmdExecuteSubTask, "shout");
         Say(main, "after");
         KpzTask& shout = program.Task("shout");
         Say(shout, "loud ");
         shout.Command(kpCmdLoadNumber, "7").Command(kpCmdWriteScreenString);
       },
       "loud ",
       "[Runtime Error] WRONG AC TYPE!\r\nYou tried to use the command WRITE-SCREEN STRING, which requires that the "
       "AC contain a valid STRING.  Unfortunately, the AC is currently of type NUMBER."},
      {"EmptyGlobalBoxAfterARead",
       [](KpzProgram& program) {
         program.Global("Kept");
         KpzTask& main = program.Task("main");
         main.Command(kpCmdReadScreenString).Command(kpCmdWriteScreenString).Command(kpCmdLoadBox, "Kept");
       },
       "typed",
       "[Runtime Error] BOX IS EMPTY!\r\nYou tried to use the box \"Kept\" but it doesn't have a value yet.  Use the "
       "command \"STORE BOX Kept\" to give it a value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KpzProgram program("faulty");
    c.build(program);
    LibraryHost host;
    ASSERT_TRUE(host.Open(Pack(program), "faulty"));
    host.Type("typed");
    EXPECT_EQ(host.Run(), LibraryHost::Stop::kError);
    EXPECT_EQ(host.PassResults().back(), 2);
    EXPECT_FALSE(host.running());
    EXPECT_EQ(host.Conversation(), c.conversation);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{c.message});
  }
}

// Pictures unpacked from the archive (under upper-case names) are found by the
// names the objects file gives; a click on the object and a key start their
// tasks while the run goes on.
TEST_F(LibraryRoad, PlaygroundProgramDrawsItsObjectAndTakesAClickAndAKey) {
  constexpr uint32_t kRed = 0xFF0000;
  KpzProgram program("pg");
  program.File("ball.bmp", kptest::SolidBmp(10, kRed));
  program.ObjectType({"ball", "poke", "none", 0, 0, "ball.bmp"});
  KpzTask& main = program.Task("main");
  main.Command(kpCmdConstructObject, Quoted("ball"))
      .Command(kpCmdPlaceObject, "30, 20")
      .Command(kpCmdShowObject);
  Say(main, "shown;");
  Say(program.Task("poke"), "poked;");
  KpzTask& arrow = program.Task("arrow", "left arrow");
  Say(arrow, "key;");
  arrow.Command(kpCmdExitProgram);

  LibraryHost host;
  ASSERT_TRUE(host.Open(Pack(program), "pg"));
  // The main task ends; the run goes on, waiting for clicks and keys.
  EXPECT_EQ(host.Run(500), LibraryHost::Stop::kTimeUp);
  EXPECT_EQ(host.Conversation(), "shown;");
  const platform::Bitmap* surface = platform::WindowSurface(host.playground());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Pixel(30, 20) & 0xFFFFFF, kRed);
  EXPECT_EQ(surface->Pixel(39, 29) & 0xFFFFFF, kRed);
  EXPECT_EQ(surface->Pixel(40, 30) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(surface->Pixel(29, 19) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(host.Drawn().Contains({30, 20}) && host.Drawn().Contains({39, 29}));

  host.Click(5, 5);  // beside the object: nothing starts
  host.Click(35, 25);
  EXPECT_EQ(host.Run(500), LibraryHost::Stop::kTimeUp);
  EXPECT_EQ(host.Conversation(), "shown;poked;");
  host.Key("left arrow");
  EXPECT_EQ(host.Run(500), LibraryHost::Stop::kEnded);
  EXPECT_EQ(host.Conversation(), "shown;poked;key;");
  EXPECT_TRUE(host.Messages().empty()) << ::testing::PrintToString(host.Messages());
}

// Play: the run time is set up again from the lists read when the content
// was loaded, and the task files are read again from the folder; the program
// file is not read again.
TEST_F(LibraryRoad, RestartReadsTheTaskFilesAgainButKeepsTheLists) {
  KpzProgram program("replay");
  program.Global("Runs");
  KpzTask& main = program.Task("main");
  main.Command(kpCmdExecuteSubTask, "part");
  main.Command(kpCmdExitProgram);
  Say(program.Task("part"), "first run;");

  LibraryHost host;
  ASSERT_TRUE(host.Open(Pack(program), "replay"));
  EXPECT_EQ(host.Run(), LibraryHost::Stop::kEnded);
  EXPECT_EQ(host.Conversation(), "first run;");

  // The sub-task's file changes on disk and the program file goes away.
  const std::string folder = host.package()->temporary_folder();
  KpzProgram changed("replay");
  Say(changed.Task("part"), "second run;");
  ASSERT_TRUE(platform::WriteWholeFile(folder + "PART.KPT", changed.Task("part").FileText()));
  ASSERT_TRUE(fs::remove(folder + "REPLAY.KPP"));

  host.Restart();
  EXPECT_EQ(host.Run(), LibraryHost::Stop::kEnded);
  EXPECT_EQ(host.Conversation(), "first run;second run;");
  EXPECT_EQ(host.package()->task_names(), (std::vector<std::string>{"main", "part"}));
  EXPECT_EQ(host.package()->global_box_names(), std::vector<std::string>{"Runs"});
  EXPECT_TRUE(host.Messages().empty()) << ::testing::PrintToString(host.Messages());
}

// The content folder is named from the safe form of the page's name, but the
// program file inside it is the one named as the page names the content.
TEST_F(LibraryRoad, ProgramFileIsFoundByTheNameAsGiven) {
  struct Case {
    const char* given;         // the page's "name"
    const char* program_file;  // the program file's name in the archive
    bool found;
  };
  const Case cases[] = {
      {"My Game", "My Game.kpp", true},
      {"my game", "MY GAME.KPP", true},
      {"Caf\xe9 42", "CAF\xc9 42.kpp", true},
      {"Game", "game.Kpp", true},
      // No plain file name: the safe form names the program file.
      {"games/chess", "gameschess.kpp", true},
      {"a:b", "ab.kpp", true},
      // A plain name is not looked up in its safe form.
      {"My Game", "MyGame.kpp", false},
      {"My Game", "My_Game.kpp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.given) + " / " + c.program_file);
    KpzProgram program("unused");
    KpzTask& main = program.Task("main");
    Say(main, "running");
    main.Command(kpCmdExitProgram);
    std::vector<std::pair<std::string, std::string>> files = program.Files();
    ASSERT_EQ(files.front().first, "unused.kpp");
    files.front().first = c.program_file;
    const std::string archive = archives_.Path("named.kpz");
    ASSERT_TRUE(kptest::WriteKpz(archive, files));

    LibraryHost host;
    ASSERT_TRUE(host.Open(archive, c.given));
    if (c.found) {
      EXPECT_EQ(host.package()->task_names(), std::vector<std::string>{"main"});
      EXPECT_EQ(host.Run(), LibraryHost::Stop::kEnded);
      EXPECT_EQ(host.Conversation(), "running");
      EXPECT_TRUE(host.Messages().empty()) << ::testing::PrintToString(host.Messages());
    } else {
      // No task is listed, so the run time has no main task to load.
      EXPECT_TRUE(host.package()->task_names().empty());
      EXPECT_EQ(host.Messages(), std::vector<std::string>{"[RT Debugging] Can't find main task."});
      host.Run(1000);
      EXPECT_EQ(host.Conversation(), "");
    }
  }
}

TEST_F(LibraryRoad, ContentWithoutAUsableNameStartsNothing) {
  LibraryHost host;
  EXPECT_FALSE(host.Open(Pack(Greeter("!!!")), "!!!"));
  EXPECT_EQ(host.Run(), LibraryHost::Stop::kNotRunning);
  EXPECT_TRUE(host.PassResults().empty());
  EXPECT_EQ(host.Messages().size(), 1u);
  EXPECT_TRUE(Entries(host.temporary_path().path()).empty());
}

}  // namespace
