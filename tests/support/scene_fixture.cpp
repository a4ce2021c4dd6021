// Playground scenes for tests.
#include "tests/support/scene_fixture.h"

#include "engine/command_factory.h"
#include "platform/windows.h"
#include "playground/scene.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/engine_test_command.h"

namespace kptest {

// A letter outside the list gives mid-grey (128, 128, 128) instead of failing, so a mistyped
// picture still builds.
platform::Color PictureColor(char letter) {
  switch (letter) {
    case '.': return platform::kWhite;
    case 'K': return platform::kBlack;
    case 'R': return platform::MakeColor(255, 0, 0);
    case 'G': return platform::MakeColor(0, 255, 0);
    case 'B': return platform::MakeColor(0, 0, 255);
    case 'Y': return platform::MakeColor(255, 255, 0);
    case 'C': return platform::MakeColor(0, 255, 255);
    case 'M': return platform::MakeColor(255, 0, 255);
    default: return platform::MakeColor(128, 128, 128);
  }
}

std::string PictureFile(const std::vector<std::string>& rows) {
  BmpShape shape;
  shape.height = static_cast<int32_t>(rows.size());
  // The first row alone sets the width, so rows of other lengths would make the pixel count differ
  // from width times height. For example, {"RG", "BK"} gives a 2 by 2 shape with the pixels red,
  // green, blue, black in that order.
  shape.width = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
  shape.bits = 24;
  std::vector<platform::Color> pixels;
  for (const std::string& row : rows) {
    for (const char letter : row) pixels.push_back(PictureColor(letter));
  }
  return MakeBmp(shape, pixels);
}

std::vector<std::string> SolidRows(int32_t width, int32_t height, char letter) {
  // Both sizes must be zero or more: the cast to size_t would turn -1 into an enormous count.
  return std::vector<std::string>(static_cast<size_t>(height), std::string(static_cast<size_t>(width), letter));
}

SceneFixture::SceneFixture(int32_t width, int32_t height) {
  // For a negative size host_ stays null, and so does window_, which Init then passes on as the
  // window.
  if (width >= 0 && height >= 0) host_ = platform::MakeTopLevelWindow(width, height, "Playground");
  window_ = host_;
  run_time_.CreateManagers();
  InstallTestCommand(run_time_.GetCommandFactory());
  ClearRuns();
}

SceneFixture::~SceneFixture() {
  // The run time and its playground are taken down first, while the window they were given still
  // exists. The members are destroyed only after this body.
  run_time_.CleanUpRunTime();
  run_time_.CleanUpPlayground();
  if (host_ != nullptr) platform::DestroyWindow(host_);
}

// Only window_ changes here; host_ stays the parent. Init reads window_, so call this before Init
// if the run time is to be set up with the child.
platform::WindowHandle SceneFixture::UseChildWindow(const platform::Rect& rect, uint32_t style) {
  platform::WindowCreateParams params;
  params.style = style | platform::kWsChild | platform::kWsVisible;
  params.rect = rect;
  params.parent = host_;
  params.id = 1001;
  window_ = platform::MakeWindow(params);
  return window_;
}

void SceneFixture::Picture(const std::string& file, const std::vector<std::string>& rows) {
  folder_.Write(file, PictureFile(rows));
}

int32_t SceneFixture::Init(const std::vector<SceneType>& types, const std::vector<std::string>& tasks,
                           const std::vector<std::string>& more_folders, int32_t names_only) {
  std::vector<std::string> folders{folder_.path()};
  folders.insert(folders.end(), more_folders.begin(), more_folders.end());
  std::vector<const char*> folder_pointers;
  // The pointers are taken only once folders is complete, because growing the vector could move
  // its strings and leave earlier pointers dangling.
  for (const std::string& folder : folders) folder_pointers.push_back(folder.c_str());
  std::vector<const char*> task_pointers;
  for (const std::string& task : tasks) task_pointers.push_back(task.c_str());
  std::vector<kpObjectTypeInput> records;
  for (const SceneType& type : types) {
    // These records point into the strings of the caller's types, while the record array itself is
    // a local that lasts only for this call.
    records.push_back({type.name.c_str(), type.click_task.c_str(), type.ctrl_click_task.c_str(),
                       type.picture.c_str(), type.x, type.y});
  }
  kpRunTimeSetup setup;
  setup.picture_folders = {folder_pointers.data(), static_cast<int32_t>(folder_pointers.size())};
  setup.window = window_;
  setup.object_types = records.data();
  setup.object_type_count = static_cast<int32_t>(records.size());
  setup.task_names = {task_pointers.data(), static_cast<int32_t>(task_pointers.size())};
  setup.check_flag = names_only;
  return run_time_.InitRunTime(setup);
}

int32_t SceneFixture::Task(const std::string& name, const std::vector<std::string>& texts) {
  // The builder is kept in tasks_ because the arrays handed to the loader point into it. The
  // reference serves this call only, as a later emplace_back may relocate the builders.
  TaskBuilder& task = tasks_.emplace_back();
  for (const std::string& text : texts) task.Command(kTestCommandId, text);
  return run_time_.LoadSubTask(name, task.Lines(), task.Parameters(), task.Boxes(), "none");
}

// The run time must already have a scene, since the pointer is dereferenced unchecked.
kpScene& SceneFixture::Scene() { return *kpScene::Of(&run_time_); }

kpObject* SceneFixture::Show(const std::string& type, int32_t x, int32_t y) {
  kpScene& scene = Scene();
  // The result of the type lookup goes straight to NewObject; if no object comes back, nothing is
  // placed or shown and the caller gets null. Placing comes before showing, so the object first
  // appears at (x, y).
  kpObject* object = scene.NewObject(scene.FindObjectType(type));
  if (object == nullptr) return nullptr;
  scene.PlaceObject(object, x, y);
  scene.ShowObject(object);
  return object;
}

platform::Color SceneFixture::WindowPixel(int32_t x, int32_t y) const {
  const platform::Bitmap* surface = platform::WindowSurface(window_);
  // Without a surface the answer is black, which differs from the white of a window not yet drawn
  // on.
  return surface != nullptr ? surface->Pixel(x, y) : platform::kBlack;
}

platform::Rect SceneFixture::DrawDirty() {
  // The starting value marks an untouched rectangle: if -7 comes back on all four sides, Draw did
  // not write to it.
  platform::Rect drawn{-7, -7, -7, -7};
  Scene().Draw(window_, &drawn, 0);
  return drawn;
}

}  // namespace kptest
