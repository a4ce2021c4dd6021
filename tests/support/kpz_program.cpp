/*
 * Builds a program in memory and renders it as the line-based text files of packed content. The
 * calls on tasks and programs only append to lists; Files turns these into text, using FileText
 * for each task, and Write packs the result. Because nothing is rendered earlier, a task can still
 * be extended through the reference that Task returned.
 */
#include "tests/support/kpz_program.h"

#include <string>

#include "tests/support/bmp_writer.h"
#include "tests/support/zip_builder.h"

namespace kptest {

// Command(12, "5") stores "12 5", while Command(12) stores "12" with no trailing space.
KpzTask& KpzTask::Command(int32_t id, const std::string& text) {
  items_.emplace_back("INSTRUCTION", text.empty() ? std::to_string(id) : std::to_string(id) + " " + text);
  return *this;
}

KpzTask& KpzTask::Label(const std::string& name) {
  items_.emplace_back("LABEL", name);
  return *this;
}

KpzTask& KpzTask::Box(const std::string& name) {
  boxes_.push_back(name);
  return *this;
}

KpzTask& KpzTask::Parameter(const std::string& name, bool in_out) {
  parameters_.emplace_back(name, in_out);
  return *this;
}

// A blank line closes each list, so an empty list leaves just that line. The main layout has no
// place for a key or parameters, and any given to it are not written.
std::string KpzTask::FileText() const {
  std::string text;
  auto line = [&text](const std::string& content) { text += content + "\n"; };
  if (name_ == "main") {
    for (int i = 1; i <= 8; ++i) line("main header " + std::to_string(i));
  } else {
    line("sub header 1");
    line("sub header 2");
    line("sub header 3");
    line(key_);
    line("sub header 5");
    line("sub header 6");
    for (const auto& [name, in_out] : parameters_) {
      line(name);
      line(in_out ? "True" : "False");
    }
    line("");
    line("boxes follow");
  }
  for (const std::string& box : boxes_) line(box);
  line("");
  line("items follow");
  for (const auto& [kind, content] : items_) {
    line("item");
    line(kind);
    line(content);
  }
  line("");
  return text;
}

// A repeated name gives back the existing task and ignores the new key. The map can point into
// tasks_ because adding at the end of a deque leaves references to its elements valid.
KpzTask& KpzProgram::Task(const std::string& name, const std::string& key) {
  if (const auto it = task_by_name_.find(name); it != task_by_name_.end()) return *it->second;
  tasks_.emplace_back(name, key);
  task_by_name_.emplace(name, &tasks_.back());
  return tasks_.back();
}

KpzProgram& KpzProgram::Global(const std::string& name) {
  globals_.push_back(name);
  return *this;
}

KpzProgram& KpzProgram::ObjectType(const KpzObjectType& type) {
  types_.push_back(type);
  return *this;
}

KpzProgram& KpzProgram::File(const std::string& name, std::string contents) {
  files_.emplace_back(name, std::move(contents));
  return *this;
}

// Tasks appear in the same order in the program file and among the .kpt entries. The extra files
// come last, and a name used twice is not merged.
std::vector<std::pair<std::string, std::string>> KpzProgram::Files() const {
  std::vector<std::pair<std::string, std::string>> files;
  std::string program = "program header 1\nprogram header 2\nprogram header 3\n";
  for (const KpzTask& task : tasks_) program += task.name() + "\n";
  program += "\n";
  files.emplace_back(content_name_ + ".kpp", program);

  std::string objects = "objects header 1\nobjects header 2\nobjects header 3\n";
  for (const std::string& global : globals_) objects += global + "\n";
  objects += "\nobject types follow\n";
  for (const KpzObjectType& type : types_) {
    objects += type.name + "\n" + type.click_task + "\n" + type.ctrl_click_task + "\n" + std::to_string(type.x) +
               "\n" + std::to_string(type.y) + "\n" + type.picture + "\n";
  }
  objects += "\n";
  files.emplace_back(content_name_ + ".kpg", objects);

  for (const KpzTask& task : tasks_) files.emplace_back(task.name() + ".kpt", task.FileText());
  files.insert(files.end(), files_.begin(), files_.end());
  return files;
}

bool KpzProgram::Write(const std::string& path) const { return WriteKpz(path, Files()); }

std::string SolidBmp(int32_t side, uint32_t color) {
  BmpShape bmp;
  bmp.width = side;
  bmp.height = side;
  bmp.bits = 24;
  // The cast comes before the product, so the pixel count is computed as size_t, not int32_t.
  return MakeBmp(bmp, std::vector<platform::Color>(static_cast<size_t>(side) * side, color));
}

}  // namespace kptest
