// The plug-in's content sink: what a content package has read goes to the
// run time and the translator through the library's exported functions,
// exactly as an outside host would pass it. Each call is guarded as an export
// is (host/exports/export_guard.h): what its own work throws gives the
// export's neutral result.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/content/content_sink.h"
#include "host/exports/export_guard.h"
#include "host/npkp32.h"

namespace {

// Text pointers for an export; the list ends with a null pointer, so the
// array is never null itself, even when it holds no text.
std::vector<const char*> TextPointers(const std::vector<std::string>& texts) {
  // The pointers borrow the strings' own storage, so `texts` must outlive the result and stay
  // unchanged. The callers below keep both alive until the export has returned.
  std::vector<const char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  pointers.push_back(nullptr);
  return pointers;
}

// A copy with one more 0 at its end, so that data() of an empty list is not null either. The 0 is
// not counted: ids {5, 7} go out as {5, 7, 0} with a count of 2, because the count is taken from
// the task's own lists.
std::vector<int32_t> Integers(const std::vector<int32_t>& values) {
  std::vector<int32_t> out(values);
  out.push_back(0);
  return out;
}

// A size above the int32_t range is cut to the largest value; a plain cast could turn it into a
// negative count.
int32_t Count(size_t size) {
  return size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                         : static_cast<int32_t>(size);
}

kpHWND ToExportHandle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

class kpExportsContentSink final : public kpContentSink {
 public:
  void InitTranslator(const std::string& folder) override {
    kpGuardExport([&] { ml_InitTranslator(folder.c_str()); });
  }

  int32_t InitRunTime(const std::string& content_folder, const std::vector<std::string>& sound_folders,
                      const std::vector<std::string>& picture_folders, platform::WindowHandle window,
                      const std::vector<kpObjectTypeEntry>& object_types, const std::vector<std::string>& task_names,
                      const std::vector<std::string>& global_box_names) override {
    // -2 is also the result when building the arrays below throws, so the caller sees one failure
    // value for the whole set-up.
    return kpGuardExport(int32_t{-2}, [&] {
      const auto sounds = TextPointers(sound_folders);
      const auto pictures = TextPointers(picture_folders);
      const auto tasks = TextPointers(task_names);
      const auto boxes = TextPointers(global_box_names);
      std::vector<kpObjectTypeRecord> records;
      records.reserve(object_types.size() + 1);
      for (const kpObjectTypeEntry& type : object_types) {
        // The record points into the entry's strings. The loop must therefore go by reference:
        // with a copy of each entry the pointers would dangle after its turn.
        records.push_back({type.name.c_str(), type.click_task.c_str(), type.ctrl_click_task.c_str(),
                           type.picture.c_str(), type.x, type.y});
      }
      // An end record that keeps records.data() from being null when there are no types. Its texts
      // are empty rather than null, and the count passed below leaves it out.
      records.push_back({"", "", "", "", 0, 0});
      return rt_InitRunTime(content_folder.c_str(), sounds.data(), Count(sound_folders.size()), pictures.data(),
                            Count(picture_folders.size()), ToExportHandle(window), records.data(),
                            Count(object_types.size()), tasks.data(), Count(task_names.size()), boxes.data(),
                            Count(global_box_names.size()));
    });
  }

  void SetPlaygroundWindow(platform::WindowHandle window) override {
    kpGuardExport([&] { pw_SetPGWindowHandle(ToExportHandle(window)); });
  }

  void LoadMainTask(const kpTaskFile& task) override {
    kpGuardExport([&] {
      // These arrays are locals of the guarded body, so they live just until the export returns.
      const auto ids = Integers(task.items.ids);
      const auto texts = TextPointers(task.items.texts);
      const auto labels = TextPointers(task.items.labels);
      const auto breaks = Integers(task.items.break_flags);
      const auto boxes = TextPointers(task.box_names);
      // One count, the number of ids, stands for all four item arrays. They must be equally long,
      // which kpTaskItems::Add keeps up by appending to each.
      rt_LoadMainTask(ids.data(), texts.data(), labels.data(), breaks.data(), Count(task.items.Count()), boxes.data(),
                      Count(task.box_names.size()));
    });
  }

  void LoadSubTask(const std::string& name, const kpTaskFile& task) override {
    kpGuardExport([&] {
      const auto ids = Integers(task.items.ids);
      const auto texts = TextPointers(task.items.texts);
      const auto labels = TextPointers(task.items.labels);
      const auto breaks = Integers(task.items.break_flags);
      const auto parameters = TextPointers(task.parameter_names);
      const auto modes = Integers(task.parameter_modes);
      const auto boxes = TextPointers(task.box_names);
      // Names and modes share the count of the names, so the two lists must have the same length;
      // ParseSubTaskFile adds to both in each turn.
      rt_LoadSubTask(name.c_str(), ids.data(), texts.data(), labels.data(), breaks.data(), Count(task.items.Count()),
                     parameters.data(), modes.data(), Count(task.parameter_names.size()), boxes.data(),
                     Count(task.box_names.size()), task.key_name.c_str());
    });
  }
};

}  // namespace

kpContentSink& ExportsContentSink() {
  // Made on the first call and shared by all callers; it holds no state of its own.
  static kpExportsContentSink sink;
  return sink;
}
