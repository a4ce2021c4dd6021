// What the parser tests need around a command factory: value services with a
// string table and global boxes, a task with boxes and markers of its own, and
// a recorder of the message boxes shown.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/task.h"
#include "engine/task_lines.h"
#include "platform/messages.h"
#include "tests/support/fake_value_services.h"

namespace kptest {

class ParseContext {
 public:
  ParseContext() : services_(8) {}

  // Gives the task these boxes (it keeps no lines).
  void SetTaskBoxes(std::initializer_list<const char*> names) {
    std::vector<const char*> list(names);
    kpNameList boxes{list.data(), static_cast<int32_t>(list.size())};
    const bool shown = factory_.GetShowErrors() != 0;
    task_.LoadMain(factory_, "main", kpTaskLines{}, boxes);
    factory_.SetShowErrors(shown ? 1 : 0);
  }
  // Adds an empty global box; its index.
  int32_t AddGlobalBox(const char* name) { return services_.Globals().Add(name, new kpData()); }
  void AddMarker(const char* name, int32_t item) { task_.GetMarkerTable().Add(name, item); }

  // The texts of the message boxes shown so far (and forgets them).
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    boxes_.Clear();
    return texts;
  }
  // The text of a String value, "<none>" when its handle names no entry.
  std::string TextOf(const kpData& cell) {
    const std::string* text = kpStringTable::Text(services_.Strings(), cell.GetIndex());
    return text ? *text : "<none>";
  }

  FakeValueServices& Services() { return services_; }
  kpCommandFactory& Factory() { return factory_; }
  kpTask* Task() { return &task_; }
  platform::MessageBoxRecorder& Boxes() { return boxes_; }

 private:
  FakeValueServices services_;
  kpCommandFactory factory_;
  kpTask task_;
  platform::MessageBoxRecorder boxes_;
};

}  // namespace kptest
