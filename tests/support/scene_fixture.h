// Playground scenes for tests: pictures drawn as rows of letters and written
// as .bmp files, a headless window of a given client size, and a run-time
// manager of its own set up with those pictures, object types and task slots
// (the engine test command installed, message boxes recorded). Its scene is
// the real kpScene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/run_time.h"
#include "host/exports/system_parts.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/window_handle.h"
#include "tests/support/task_builder.h"
#include "tests/support/temp_folder.h"

class kpObject;
class kpScene;

namespace kptest {

// Letters of the picture rows: '.' pure white (transparent), 'K' black,
// 'R' red, 'G' green, 'B' blue, 'Y' yellow, 'C' cyan, 'M' magenta.
platform::Color PictureColor(char letter);
// A 24-bit .bmp file of the rows (all of one length), top row first.
std::string PictureFile(const std::vector<std::string>& rows);
// A picture of width by height, every pixel the letter's colour.
std::vector<std::string> SolidRows(int32_t width, int32_t height, char letter);

// One object type for the set-up of a scene or of a playground program.
struct SceneType {
  std::string name;
  std::string picture;
  std::string click_task = "none";
  std::string ctrl_click_task = "none";
  int32_t x = 0;
  int32_t y = 0;
};

class SceneFixture {
 public:
  // A headless top-level window with a client area of that size (none for a
  // negative size), and an empty picture folder.
  SceneFixture(int32_t width, int32_t height);
  ~SceneFixture();
  SceneFixture(const SceneFixture&) = delete;
  SceneFixture& operator=(const SceneFixture&) = delete;

  // Makes a child window of the fixture's window (the host) at that place in
  // its client area and uses it as the playground from then on.
  platform::WindowHandle UseChildWindow(const platform::Rect& rect, uint32_t style);

  // Writes a picture into the (first) picture folder.
  void Picture(const std::string& file, const std::vector<std::string>& rows);
  // Sets the run time up: tasks, object types, the picture folders (the
  // fixture's own first, then `more_folders`), the window. 0 or -2.
  int32_t Init(const std::vector<SceneType>& types, const std::vector<std::string>& tasks = {"main"},
               const std::vector<std::string>& more_folders = {}, int32_t names_only = 0);
  // Loads a sub-task whose lines are all the engine test command with these texts.
  int32_t Task(const std::string& name, const std::vector<std::string>& texts);

  // A new object of the type, placed at (x, y) and shown.
  kpObject* Show(const std::string& type, int32_t x, int32_t y);

  // The window's pixel at (x, y) of its client area (white until drawn on).
  platform::Color WindowPixel(int32_t x, int32_t y) const;
  // The partial draw; its rectangle.
  platform::Rect DrawDirty();

  kpRunTime& RunTime() { return run_time_; }
  kpScene& Scene();
  // The playground window, and the top-level window the fixture made.
  platform::WindowHandle Window() const { return window_; }
  platform::WindowHandle Host() const { return host_; }
  const TempFolder& Folder() const { return folder_; }
  platform::MessageBoxRecorder& Boxes() { return boxes_; }

 private:
  platform::MessageBoxRecorder boxes_;
  TempFolder folder_;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle window_ = nullptr;
  kpRunTime run_time_{kpSystemParts()};
  std::vector<TaskBuilder> tasks_;
};

}  // namespace kptest
