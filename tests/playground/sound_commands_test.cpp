// The sound commands in programs: LOAD SOUND finds its file in the sound
// folders (one handle per name as written), PLAY SOUND plays without waiting,
// PLAY-N-WAIT SOUND plays to the end and the next line runs after it, and
// RECORD SOUND ends the program. Sounds go to the headless recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/sound.h"
#include "tests/support/playground_cases.h"
#include "tests/support/playground_program.h"
#include "tests/support/wave_file.h"

namespace {

using kptest::Line;
using kptest::PlaygroundCase;
using kptest::PlaygroundProgram;
using platform::SoundCall;

// 100 ms of sound at 8000 frames a second.
std::string Wave() { return kptest::MakeWave(kptest::WaveShape{}); }

// Reduces the recorded calls to their kinds in call order, so a test can compare the whole
// sequence at once and a missing, extra or swapped call fails it. No calls give an empty vector.
std::vector<SoundCall::Kind> Kinds(const std::vector<SoundCall>& calls) {
  std::vector<SoundCall::Kind> kinds;
  for (const SoundCall& call : calls) kinds.push_back(call.kind);
  return kinds;
}

// The trailing 1 on a command makes Run stop there, before that line runs. The five stops
// therefore read the AC after the first load, the second load, the first play, the load of
// hello.WAV and the second play, in that order. Handles 0 and 1 compare two loads of one spelling,
// and handle 3 belongs to the other spelling.
TEST(SoundCommands, LoadSoundFindsTheSecondFolderAndGivesOneHandlePerName) {
  platform::SoundRecorder sounds;
  PlaygroundProgram program;
  // Only the second folder gets the file, so a lookup that gave up after the first folder would
  // fail the load.
  const std::string path = program.SoundFile(1, "Hello.wav", Wave());
  ASSERT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  main.Command(kpCmdLoadSound, "\"Hello.wav\"");
  main.Command(kpCmdLoadSound, "\"Hello.wav\"", 1);
  main.Command(kpCmdPlaySound, "", 1);
  main.Command(kpCmdLoadSound, "\"hello.WAV\"", 1);
  main.Command(kpCmdPlaySound, "", 1);
  main.Command(kpCmdCompareType, "sound", 1);
  ASSERT_EQ(program.LoadMain(main), 0);

  std::vector<int32_t> handles;
  // The limit of 5 keeps the loop finite, and any result other than a break ends it early. The
  // size check below then reports the missing stops.
  for (int32_t i = 0; i < 5 && program.Run() == kpRunTime::kPassBreak; ++i) {
    handles.push_back(program.MainRecord()->AC().GetIndex());
  }
  // This has to be an ASSERT: with fewer stops, reading handles[3] below would run past the end of
  // the vector.
  ASSERT_EQ(handles.size(), 5u);
  // The same name twice: one handle; a name that differs in case: another
  // sound, though the same file serves it.
  EXPECT_EQ(handles[0], handles[1]);
  EXPECT_NE(handles[0], handles[3]);
  // The description shows the name as the program wrote it, not the name of the file that was
  // found.
  EXPECT_EQ(program.Describe(program.MainRecord()->AC()), "Sound \"hello.WAV\"");
  ASSERT_EQ(sounds.Calls().size(), 2u);
  for (const SoundCall& call : sounds.Calls()) {
    EXPECT_EQ(call.kind, SoundCall::Kind::kAsync);
    // equivalent asks whether both paths lead to the same file, so the two plays pass even if
    // their paths are spelled differently.
    EXPECT_TRUE(std::filesystem::equivalent(call.path, path)) << call.path;
    EXPECT_EQ(call.duration_ms, 100);
  }
}

// Both folders hold a beep.wav with the same bytes, so the recorded path is the only thing that
// can tell which one was played.
TEST(SoundCommands, TheFirstFolderThatHoldsTheFileServesIt) {
  platform::SoundRecorder sounds;
  PlaygroundProgram program;
  const std::string first = program.SoundFile(0, "beep.wav", Wave());
  program.SoundFile(1, "beep.wav", Wave());
  ASSERT_EQ(program.Init({}), 0);
  ASSERT_EQ(program.LoadMain({{kpCmdLoadSound, "\"beep.wav\""}, {kpCmdPlaySound}}), 0);
  EXPECT_EQ(program.Run(), kpRunTime::kPassDone);
  ASSERT_EQ(sounds.Calls().size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(sounds.Calls()[0].path, first));
}

// The order is proved from inside the backend: while the sound plays, the AC must still hold the
// Sound, and after the pass it must hold Number 5. Had the next line run first, the noted text
// would already be a number.
TEST(SoundCommands, PlayNWaitPlaysSynchronouslyAndTheNextLineRunsAfterIt) {
  // A backend that notes, at each call, the AC of the program's main task call.
  struct Noting : platform::SoundBackend {
    // Not owned. It is set before the backend is installed, because Play follows it without a
    // check.
    PlaygroundProgram* program = nullptr;
    std::vector<std::pair<platform::SoundMode, std::string>> plays;
    bool Play(const std::string&, platform::SoundMode mode) override {
      // The AC is turned into text during the call, since later lines overwrite it before the test
      // looks.
      plays.emplace_back(mode, program->Describe(program->MainRecord()->AC()));
      return true;
    }
    void Purge() override {}
    void CloseMusic() override {}
  };
  PlaygroundProgram program;
  auto backend = std::make_unique<Noting>();
  // Ownership moves to the platform layer below, so this plain pointer is the test's only way to
  // the notes. It may be used only while the backend stays installed.
  Noting* noting = backend.get();
  noting->program = &program;
  std::unique_ptr<platform::SoundBackend> previous = platform::SetSoundBackend(std::move(backend));

  program.SoundFile(0, "a.wav", Wave());
  ASSERT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  main.Command(kpCmdLoadSound, "\"a.wav\"");
  main.Command(kpCmdPlayAndWaitSound);
  main.Command(kpCmdLoadNumber, "5");
  main.Command(kpCmdPlaySound, "ignored");  // a Number in the AC: kWrongACType
  ASSERT_EQ(program.LoadMain(main), 0);
  // One pass: the wait did not end the slice, and the next line ran after
  // the sound had been played.
  EXPECT_EQ(program.Pass(), kpRunTime::kPassError);
  // One entry also shows that the failing PLAY SOUND on the last line never reached the backend.
  ASSERT_EQ(noting->plays.size(), 1u);
  EXPECT_EQ(noting->plays[0].first, platform::SoundMode::kSync);
  EXPECT_EQ(noting->plays[0].second, "Sound \"a.wav\"");
  EXPECT_EQ(program.Describe(program.MainRecord()->AC()), "Number 5");
  // Puts the earlier backend back while program still exists, because the installed one points at
  // it. The notes must be read before this line.
  platform::SetSoundBackend(std::move(previous));
}

// The last line only provides a stop. Without it the program would run to its end, and there would
// be no live main process whose state could show that the wait left it running.
TEST(SoundCommands, PlayNWaitIsRecordedAsSynchronousAndNoProcessWaitsAfterIt) {
  platform::SoundRecorder sounds;
  PlaygroundProgram program;
  program.SoundFile(0, "a.wav", Wave());
  ASSERT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  main.Command(kpCmdLoadSound, "\"a.wav\"");
  main.Command(kpCmdPlaySound);
  main.Command(kpCmdPlayAndWaitSound);
  main.Command(kpCmdCompareType, "sound", 1);
  ASSERT_EQ(program.LoadMain(main), 0);
  ASSERT_EQ(program.Pass(), kpRunTime::kPassBreak);
  EXPECT_EQ(Kinds(sounds.Calls()), (std::vector<SoundCall::Kind>{SoundCall::Kind::kAsync, SoundCall::Kind::kSync}));
  EXPECT_EQ(program.MainProcess()->GetState(), kpProcess::kRunning);
}

// The AC still holding Number 1 shows that the load of 2 never ran. A second pass gives kPassEnded
// again, and the empty message list separates this ending from a runtime error.
TEST(SoundCommands, RecordSoundEndsTheProgram) {
  platform::SoundRecorder sounds;
  PlaygroundProgram program;
  ASSERT_EQ(program.Init({}), 0);
  ASSERT_EQ(program.LoadMain({{kpCmdLoadNumber, "1"}, {kpCmdRecordSound, "x"}, {kpCmdLoadNumber, "2"}}), 0);
  EXPECT_EQ(program.Pass(), kpRunTime::kPassEnded);
  EXPECT_EQ(program.MainProcess()->GetState(), kpProcess::kEnded);
  EXPECT_EQ(program.Describe(program.MainRecord()->AC()), "Number 1");
  EXPECT_EQ(program.Pass(), kpRunTime::kPassEnded);
  EXPECT_TRUE(sounds.Calls().empty());
  EXPECT_TRUE(program.TakeMessages().empty());
}

TEST(SoundCommandLines, NamesThatNoFolderHoldsAsAPlainFileFailTheLoad) {
  PlaygroundProgram program;
  program.SoundFile(0, "a.wav", Wave());
  // With this folder in place, sub/b.wav and sub/../a.wav both lead to real files on disk. Their
  // refusal thus comes from the form of the name, not from a file that is absent.
  std::filesystem::create_directory(program.SoundFolder(0) + "sub");
  program.SoundFile(0, "sub/b.wav", Wave());
  ASSERT_EQ(program.Init({}), 0);
  for (const char* text : {"\"missing.wav\"", "\"sub/b.wav\"", "\"sub/../a.wav\"", "\"..\"", "\"\""}) {
    EXPECT_EQ(program.LoadMain({{kpCmdLoadSound, text}}), -2) << text;
    // Taking the messages in each round leaves the next name to be judged by its own message
    // alone.
    EXPECT_EQ(program.TakeMessages(), std::vector<std::string>{"[Parsing] Sound file not found."}) << text;
  }
  // Without quotes the text is read as a box name, so the load fails with the same -2 but a
  // different message.
  EXPECT_EQ(program.LoadMain({{kpCmdLoadSound, "nobox"}}), -2);
  EXPECT_EQ(program.TakeMessages(), std::vector<std::string>{"[Parsing] Box Used Without Being Defined."});
}

// ---- One command at a time ----------------------------------------------------------------

void World(PlaygroundProgram& program) { program.SoundFile(0, "a.wav", Wave()); }

class SoundCommand : public testing::TestWithParam<PlaygroundCase> {};

// The recorder is set up first so that commands which play have somewhere silent to go. World
// gives each case an a.wav in the first folder.
TEST_P(SoundCommand, Probe) {
  platform::SoundRecorder sounds;
  kptest::CheckPlaygroundCase(GetParam(), {}, World);
}

// Each case builds its state with Boxes, Setup and Prepare, runs one command, and then states
// either the AC it gives or the exception it raises with its arguments.
INSTANTIATE_TEST_SUITE_P(
    Commands, SoundCommand,
    testing::Values(
        PlaygroundCase::Named("LoadOverANumber")
            .Setup({{kpCmdLoadNumber, "3"}})
            .Run(kpCmdLoadSound, "\"a.wav\"")
            .Gives("Sound \"a.wav\""),
        PlaygroundCase::Named("LoadFromABox")
            .Boxes({"s"})
            .Setup({{kpCmdLoadSound, "\"a.wav\""}})
            .Prepare([](PlaygroundProgram& program) {
              // StoreValue returns a function, which is called at once with the program. It has to
              // run here, when Setup has already put the loaded Sound into the AC.
              kptest::StoreValue("s", program.MainRecord()->AC())(program);
              // Clears the AC, so the expected Sound can only have come from the box and not from
              // the load in Setup.
              program.MainRecord()->AC() = kpData();
            })
            .Run(kpCmdLoadSound, "s")
            .Gives("Sound \"a.wav\""),
        PlaygroundCase::Named("LoadFromABoxHoldingANumber")
            .Boxes({"s"})
            .Prepare(kptest::StoreValue("s", kpData(kpTypeNumber, 0, 1, 1)))
            .Run(kpCmdLoadSound, "s")
            .Raises(kpRuntimeException::kWrongBoxType, "LOAD SOUND", "s", "SOUND/NUMBER"),
        PlaygroundCase::Named("PlayWithANumber")
            .Setup({{kpCmdLoadNumber, "3"}})
            .Run(kpCmdPlaySound)
            .Raises(kpRuntimeException::kWrongACType, "PLAY SOUND", "<unnamed>", "SOUND/NUMBER"),
        PlaygroundCase::Named("PlayAndWaitWithAnEmptyAC")
            .Run(kpCmdPlayAndWaitSound)
            .Raises(kpRuntimeException::kWrongACType, "PLAY-N-WAIT SOUND", "<unnamed>", "SOUND/UNKNOWN"),
        // A Sound whose handle names no sound plays nothing; the program goes on.
        PlaygroundCase::Named("PlayASoundOfNoHandle")
            .Prepare([](PlaygroundProgram& program) { program.MainRecord()->AC().Set(kpTypeSound, 999, 0, 1); })
            .Run(kpCmdPlaySound)
            .Gives("Sound \"<unknown>\""),
        PlaygroundCase::Named("PlayAndWaitASoundOfNoHandle")
            .Prepare([](PlaygroundProgram& program) { program.MainRecord()->AC().Set(kpTypeSound, 999, 0, 1); })
            .Run(kpCmdPlayAndWaitSound)
            .Gives("Sound \"<unknown>\"")),
    kptest::PlaygroundCaseName);

// The single-command cases above check the AC for such a handle; this one checks that neither way
// of playing reaches the recorder.
TEST(SoundCommands, ASoundOfNoHandlePlaysNothing) {
  platform::SoundRecorder sounds;
  PlaygroundProgram program;
  ASSERT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  // A stop at the first line gives the test a live main record whose AC it can replace before the
  // two play commands run.
  main.Command(kpCmdCompareType, "sound", 1);
  main.Command(kpCmdPlaySound);
  main.Command(kpCmdPlayAndWaitSound);
  ASSERT_EQ(program.LoadMain(main), 0);
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);
  program.MainRecord()->AC().Set(kpTypeSound, 999, 0, 1);
  // kPassDone shows that both commands were passed over without an error.
  EXPECT_EQ(program.Run(), kpRunTime::kPassDone);
  EXPECT_TRUE(sounds.Calls().empty());
}

}  // namespace
