// Kelpie programs as packed content (.kpz) for tests of the plug-in: the
// program file, the objects file, the task files and any other file (a
// picture), written in the text formats the content package reads.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kptest {

class KpzTask {
 public:
  KpzTask(std::string name, std::string key) : name_(std::move(name)), key_(std::move(key)) {}

  // An instruction item: the command id and its parameter text.
  KpzTask& Command(int32_t id, const std::string& text = {});
  // A marker item (the name without its "@").
  KpzTask& Label(const std::string& name);
  KpzTask& Box(const std::string& name);
  KpzTask& Parameter(const std::string& name, bool in_out);

  const std::string& name() const { return name_; }
  // The task file's text (the main task's layout for "main").
  std::string FileText() const;

 private:
  std::string name_;
  std::string key_;
  std::vector<std::string> boxes_;
  std::vector<std::pair<std::string, bool>> parameters_;
  std::vector<std::pair<std::string, std::string>> items_;  // kind, content
};

struct KpzObjectType {
  std::string name;
  std::string click_task;
  std::string ctrl_click_task;
  int32_t x = 0;
  int32_t y = 0;
  std::string picture;
};

class KpzProgram {
 public:
  // The content name: the program file is that name + ".kpp".
  explicit KpzProgram(std::string content_name) : content_name_(std::move(content_name)) {}

  // A task of the program, listed in the program file in the order added
  // ("main" for the main task; `key` is a sub-task's trigger key or "none").
  KpzTask& Task(const std::string& name, const std::string& key = "none");
  KpzProgram& Global(const std::string& name);
  KpzProgram& ObjectType(const KpzObjectType& type);
  // Any other file of the content (a picture).
  KpzProgram& File(const std::string& name, std::string contents);

  std::vector<std::pair<std::string, std::string>> Files() const;
  // Writes the .kpz; false (with a test failure) when it can't be written.
  bool Write(const std::string& path) const;

 private:
  std::string content_name_;
  std::deque<KpzTask> tasks_;
  std::unordered_map<std::string, KpzTask*> task_by_name_;
  std::vector<std::string> globals_;
  std::vector<KpzObjectType> types_;
  std::vector<std::pair<std::string, std::string>> files_;
};

// A 24-bit picture of one colour (a square of `side` pixels): opaque unless white.
std::string SolidBmp(int32_t side, uint32_t color);

}  // namespace kptest
