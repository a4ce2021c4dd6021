// Builds the parallel arrays of one task, as a host hands them to the run
// time, from lines added one by one. The arrays point into the builder: keep
// it alive, and unchanged, while they are used.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/task_lines.h"

namespace kptest {

class TaskBuilder {
 public:
  // An instruction line: a command id and its parameter text.
  TaskBuilder& Command(int32_t id, std::string text = {}, int32_t break_flag = 0) {
    ids_.push_back(id);
    texts_.push_back(std::move(text));
    markers_.emplace_back();
    breaks_.push_back(break_flag);
    return *this;
  }
  // A marker line; the name as the lines spell it (with its "@").
  TaskBuilder& Marker(std::string name, int32_t break_flag = 0) {
    ids_.push_back(-1);
    texts_.emplace_back();
    markers_.push_back(std::move(name));
    breaks_.push_back(break_flag);
    return *this;
  }
  // `count` lines of the same command.
  TaskBuilder& Repeat(int32_t count, int32_t id, const std::string& text = {}) {
    for (int32_t i = 0; i < count; ++i) Command(id, text);
    return *this;
  }
  TaskBuilder& Box(std::string name) {
    boxes_.push_back(std::move(name));
    return *this;
  }
  TaskBuilder& Parameter(std::string name, bool in_out) {
    parameters_.push_back(std::move(name));
    in_out_.push_back(in_out ? 1 : 0);
    return *this;
  }

  kpTaskLines Lines() {
    Pointers(texts_, text_pointers_);
    Pointers(markers_, marker_pointers_);
    return kpTaskLines{ids_.data(), text_pointers_.data(), marker_pointers_.data(), breaks_.data(),
                       static_cast<int32_t>(ids_.size())};
  }
  kpNameList Boxes() {
    Pointers(boxes_, box_pointers_);
    return kpNameList{box_pointers_.data(), static_cast<int32_t>(boxes_.size())};
  }
  kpParameterList Parameters() {
    Pointers(parameters_, parameter_pointers_);
    return kpParameterList{parameter_pointers_.data(), in_out_.data(), static_cast<int32_t>(parameters_.size())};
  }
  int32_t Count() const { return static_cast<int32_t>(ids_.size()); }

 private:
  static void Pointers(const std::deque<std::string>& texts, std::vector<const char*>& pointers) {
    pointers.clear();
    for (const std::string& text : texts) pointers.push_back(text.c_str());
  }

  std::vector<int32_t> ids_;
  std::deque<std::string> texts_;
  std::deque<std::string> markers_;
  std::vector<int32_t> breaks_;
  std::deque<std::string> boxes_;
  std::deque<std::string> parameters_;
  std::vector<int32_t> in_out_;
  std::vector<const char*> text_pointers_;
  std::vector<const char*> marker_pointers_;
  std::vector<const char*> box_pointers_;
  std::vector<const char*> parameter_pointers_;
};

}  // namespace kptest
