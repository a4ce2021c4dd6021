// Where a content package delivers what it has read: the run time's set-up,
// the translator's folder, the playground window and the task lines. The
// package in the plug-in delivers to the library's exported functions
// (ExportsContentSink); tests deliver to a recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/content/program_files.h"
#include "platform/window_handle.h"

class kpContentSink {
 public:
  virtual ~kpContentSink() = default;

  // ml_InitTranslator.
  virtual void InitTranslator(const std::string& folder) = 0;
  // rt_InitRunTime: 0, or -2 after a run-time error during the set-up.
  virtual int32_t InitRunTime(const std::string& content_folder, const std::vector<std::string>& sound_folders,
                              const std::vector<std::string>& picture_folders, platform::WindowHandle window,
                              const std::vector<kpObjectTypeEntry>& object_types,
                              const std::vector<std::string>& task_names,
                              const std::vector<std::string>& global_box_names) = 0;
  // pw_SetPGWindowHandle.
  virtual void SetPlaygroundWindow(platform::WindowHandle window) = 0;
  // rt_LoadMainTask.
  virtual void LoadMainTask(const kpTaskFile& task) = 0;
  // rt_LoadSubTask.
  virtual void LoadSubTask(const std::string& name, const kpTaskFile& task) = 0;
};

// The sink that calls the library's exported functions.
kpContentSink& ExportsContentSink();
