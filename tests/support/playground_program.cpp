/*
 * Drives a whole playground program in a test, and probes single commands on one. The constructor
 * makes a host window with a playground child and creates the run time's managers; Init hands over
 * folders, object types and names, the loaders add tasks, and Pass or Run executes them while
 * output_ gathers the conversation text. ProbeLine builds on this: it runs set-up lines up to a
 * breakpoint, executes the line there directly and records the state before and after. Init must
 * come before loading, and loading before running.
 */
#include "tests/support/playground_program.h"

#include <gtest/gtest.h>

#include "engine/activation_record.h"
#include "engine/process.h"
#include "engine/task.h"
#include "host/windows/child_window_ids.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/program_runner.h"
#include "tests/support/scene_fixture.h"

namespace kptest {

namespace {


// The pointers refer into the strings of `texts`, so that vector must outlive the result and stay
// unchanged while it is used.
std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return pointers;
}

}  // namespace

PlaygroundProgram::PlaygroundProgram() {
  host_ = platform::MakeTopLevelWindow(kHostWidth, kHostHeight, "Host");
  platform::WindowCreateParams params;
  params.style = platform::kWsChild | platform::kWsVisible;
  params.rect = kPlaygroundRect;
  params.parent = host_;
  params.id = kPlaygroundWindowId;
  window_ = platform::MakeWindow(params);
  run_time_.CreateManagers();
}

PlaygroundProgram::~PlaygroundProgram() {
  // The run time is cleaned up while the window Init gave it still exists. Only host_ is destroyed
  // here, as window_ is its child.
  run_time_.CleanUpRunTime();
  run_time_.CleanUpPlayground();
  if (host_ != nullptr) platform::DestroyWindow(host_);
}

void PlaygroundProgram::Picture(const std::string& file, const std::vector<std::string>& rows) {
  pictures_.Write(file, PictureFile(rows));
}

std::string PlaygroundProgram::SoundFile(int32_t folder, const std::string& file, const std::string& bytes) {
  return (folder == 0 ? sounds_a_ : sounds_b_).Write(file, bytes);
}

const std::string& PlaygroundProgram::SoundFolder(int32_t folder) const {
  return (folder == 0 ? sounds_a_ : sounds_b_).path();
}

int32_t PlaygroundProgram::Init(const std::vector<SceneType>& types, const std::vector<std::string>& tasks,
                                const std::vector<std::string>& globals) {
  // The setup below holds bare pointers into these vectors and the caller's strings, so they are
  // locals that live until InitRunTime returns.
  const std::vector<std::string> picture_folders{pictures_.path()};
  const std::vector<std::string> sound_folders{sounds_a_.path(), sounds_b_.path()};
  const std::vector<const char*> picture_pointers = Pointers(picture_folders);
  const std::vector<const char*> sound_pointers = Pointers(sound_folders);
  const std::vector<const char*> task_pointers = Pointers(tasks);
  const std::vector<const char*> global_pointers = Pointers(globals);
  std::vector<kpObjectTypeInput> records;
  for (const SceneType& type : types) {
    records.push_back({type.name.c_str(), type.click_task.c_str(), type.ctrl_click_task.c_str(),
                       type.picture.c_str(), type.x, type.y});
  }
  kpRunTimeSetup setup;
  setup.content_folder = pictures_.path();
  setup.picture_folders = {picture_pointers.data(), static_cast<int32_t>(picture_pointers.size())};
  setup.sound_folders = {sound_pointers.data(), static_cast<int32_t>(sound_pointers.size())};
  setup.window = window_;
  setup.object_types = records.data();
  setup.object_type_count = static_cast<int32_t>(records.size());
  setup.task_names = {task_pointers.data(), static_cast<int32_t>(task_pointers.size())};
  setup.global_box_names = {global_pointers.data(), static_cast<int32_t>(global_pointers.size())};
  return run_time_.InitRunTime(setup);
}

int32_t PlaygroundProgram::LoadMain(const std::vector<Line>& lines, const std::vector<std::string>& boxes) {
  // A deque's emplace_back leaves its existing elements in place, so references to builders of
  // tasks loaded earlier stay good. The call at the end picks the TaskBuilder overload, which does
  // not store the builder it is given.
  TaskBuilder& task = tasks_.emplace_back();
  for (const std::string& box : boxes) task.Box(box);
  AddLines(task, lines);
  return LoadMain(task);
}

int32_t PlaygroundProgram::LoadMain(TaskBuilder& task) {
  return run_time_.LoadMainTask("main", task.Lines(), task.Boxes());
}

int32_t PlaygroundProgram::LoadSub(const std::string& name, const std::vector<Line>& lines, const std::string& key) {
  TaskBuilder& task = AddLines(tasks_.emplace_back(), lines);
  return run_time_.LoadSubTask(name, task.Lines(), task.Parameters(), task.Boxes(), key);
}

int32_t PlaygroundProgram::LoadTadah(const std::string& name, const std::vector<Line>& lines) {
  TaskBuilder& task = AddLines(tasks_.emplace_back(), lines);
  return run_time_.LoadTadahTask(name, task.Lines(), task.Boxes());
}

int32_t PlaygroundProgram::Pass() { return PerformPass(run_time_, output_); }

int32_t PlaygroundProgram::Run(int32_t max_passes) { return RunPasses(run_time_, output_, max_passes); }

void PlaygroundProgram::Click(int32_t x, int32_t y, int32_t ctrl) { Scene().DoClick(x, y, ctrl); }

void PlaygroundProgram::Draw() {
  platform::Rect drawn;
  Scene().Draw(window_, &drawn, 0);
}

// Returns 0 also when there is no goal-check task, when a command raises an error, or when the
// bound runs out with the report still kGoOn. A finished task counts only with a Boolean other
// than 0, so an AC of Number 1 gives 0.
int32_t PlaygroundProgram::GoalCheck() {
  kpTask* task = run_time_.GetTadahTask();
  if (task == nullptr) return 0;
  kpActivationRecord record;
  record.InitActivationRecord(&run_time_, task, nullptr, nullptr);
  int32_t report = kpActivationRecord::kGoOn;
  try {
    // A goal-check task of the tests is short; a bound keeps a faulty one from hanging.
    for (int32_t count = 0; count < 100000 && report == kpActivationRecord::kGoOn; ++count) {
      report = record.ExecuteCommand();
    }
  } catch (kpRuntimeException&) {
    return 0;
  }
  return report == kpActivationRecord::kFinished && record.AC().GetType() == kpTypeBoolean &&
                 record.AC().GetNumber() != 0
             ? 1
             : 0;
}

PlaygroundProgram::Step PlaygroundProgram::ExecuteLine(int32_t line) {
  return ExecuteMainLine(run_time_, line, output_);
}

const std::string& PlaygroundProgram::Output() {
  // Fetches text written since the last collection first. The result refers to the growing member,
  // so copy it to compare with later output.
  CollectConversationOutput(run_time_, output_);
  return output_;
}

std::vector<std::string> PlaygroundProgram::TakeMessages() { return TakeBoxMessages(boxes_); }

std::optional<std::string> PlaygroundProgram::ReportedError() const { return ReportedErrorText(boxes_); }

kpActivationRecord* PlaygroundProgram::MainRecord() const { return run_time_.GetMainActivationRecord(); }

kpProcess* PlaygroundProgram::MainProcess() const { return run_time_.GetMainProcess(); }

kpData* PlaygroundProgram::GlobalBox(const std::string& name) { return FindGlobalBox(run_time_, name); }

std::string PlaygroundProgram::Describe(const kpData& value) {
  if (value.GetType() == kpTypeSound) return "Sound \"" + run_time_.SoundName(value.GetIndex()) + "\"";
  if (value.GetType() != kpTypeObject) return ProgramRunner::Describe(value);
  // The value's number is looked up as an object id, then its place is found by comparing pointers
  // from the back: the third object from the back gives "Object 2". An id without an object skips
  // the loop and gives "Object none".
  const kpObject* object = Scene().FindObject(value.GetNumber());
  for (int32_t position = 0; object != nullptr && position < Scene().CountObjects(); ++position) {
    if (Scene().GetObjectAt(position) == object) return "Object " + platform::FormatDecimal(position);
  }
  return "Object none";
}

kpScene& PlaygroundProgram::Scene() { return *kpScene::Of(&run_time_); }

kpObject* PlaygroundProgram::ObjectAt(int32_t position) { return Scene().GetObjectAt(position); }

LineProbe ProbeLine(const std::vector<SceneType>& types, const std::vector<Line>& setup, const Line& probed,
                    const std::vector<std::string>& boxes, const ProbeSetUp& before_init,
                    const ProbeSetUp& prepare) {
  LineProbe outcome;
  PlaygroundProgram program;
  // Runs before Init so that pictures it writes are in the folder by then.
  if (before_init) before_init(program);
  if (program.Init(types) != 0) {
    ADD_FAILURE() << "the program did not set up";
    return outcome;
  }
  TaskBuilder main;
  for (const std::string& box : boxes) main.Box(box);
  AddLines(main, setup);
  // The count before adding is the probed line's index: after three set-up lines it is 3. The 1
  // passed to Command sets the breakpoint that stops Run there, before the line executes.
  const int32_t probed_line = main.Count();
  main.Command(probed.id, probed.text, 1);
  outcome.load = program.LoadMain(main);
  if (outcome.load != 0) {
    outcome.messages = program.TakeMessages();
    return outcome;
  }
  if (program.Run() != kpRunTime::kPassBreak || program.MainRecord() == nullptr) {
    ADD_FAILURE() << "the set-up lines did not reach the probed line";
    outcome.messages = program.TakeMessages();
    return outcome;
  }
  // Emptying the recorder here keeps the set-up's boxes out of outcome.messages.
  outcome.setup_messages = program.TakeMessages();
  if (prepare) prepare(program);
  kpActivationRecord& record = *program.MainRecord();
  kpProcess& process = *program.MainProcess();
  // Gives the process a known state after the break and `prepare`, so that kRunningSliceEnds found
  // below comes from the probed command.
  process.SetState(kpProcess::kRunning);
  // Read after `prepare`, so that a change it makes to the AC or c-bit is not taken for the
  // command's.
  outcome.ac_before = program.Describe(record.AC());
  outcome.c_bit_before = record.GetCBit();
  const PlaygroundProgram::Step step = program.ExecuteLine(probed_line);
  outcome.next = step.next;
  outcome.error = step.error;
  outcome.ac = program.Describe(record.AC());
  outcome.c_bit = record.GetCBit();
  outcome.slice_ended = process.GetState() == kpProcess::kRunningSliceEnds;
  outcome.messages = program.TakeMessages();
  return outcome;
}

}  // namespace kptest
