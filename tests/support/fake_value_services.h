// Value services made by test code: a real string table, global boxes, local
// boxes per fake task call, picture and object-type name lists, a sound table,
// a gaggle table and task names, plus an AC and process per fake task call.
// Installed as the current services while the object lives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/gaggle_table.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/string_table.h"
#include "engine/value_services.h"
#include "platform/text.h"

namespace kptest {

class FakeValueServices : public kpValueServices {
 public:
  // A task call as the services see it: a record of no task (whose local
  // boxes the commands read), the AC the services hand out and the process
  // (opaque: never dereferenced) that runs it.
  struct Call {
    kpActivationRecord record;
    kpData ac;
    kpProcess* process = nullptr;
    int32_t state = 5;  // what SetListening last set (4 or 5)
  };

  explicit FakeValueServices(int32_t global_box_capacity = 4)
      : strings_(kpStringTable::Make()),
        globals_(std::make_unique<kpNameTable>(global_box_capacity)),
        sounds_(std::make_unique<kpHashTable>(5, kpOwnItems)),
        previous_(SetCurrent(this)) {
    gaggles_.Create();
  }
  ~FakeValueServices() override { SetCurrent(previous_); }

  // ---- Test set-up ----
  kpHashTable& Strings() { return *strings_; }
  kpNameTable& Globals() { return *globals_; }
  kpGaggleTable& Gaggles() { return gaggles_; }
  std::vector<std::string>& Pictures() { return pictures_; }
  std::vector<std::string>& ObjectTypes() { return object_types_; }
  std::vector<std::string>& Tasks() { return tasks_; }
  // Sound files that FindSound finds (by exact name).
  std::vector<std::string>& SoundFiles() { return sound_files_; }

  // A new fake task call with local boxes of that capacity, run by `process`.
  kpActivationRecord* NewCall(int32_t box_capacity, kpProcess* process = nullptr) {
    auto call = std::make_unique<Call>();
    call->record.InitActivationRecord(nullptr, nullptr, process, nullptr);
    call->record.LocalBoxes().Init(box_capacity);
    call->process = process;
    calls_.push_back(std::move(call));
    return &calls_.back()->record;
  }
  Call& CallOf(kpActivationRecord* record) {
    for (const auto& call : calls_) {
      if (&call->record == record) return *call;
    }
    throw std::logic_error("not a call of these services");
  }
  // An opaque process id for NewCall.
  static kpProcess* ProcessId(uintptr_t n) { return reinterpret_cast<kpProcess*>(n * 16); }

  // ---- kpValueServices ----
  kpHashTable* StringTable() override { return strings_.get(); }
  kpNameTable* GlobalBoxes() override { return globals_.get(); }
  // The local boxes of a fake task call.
  kpNameTable* LocalBoxes(kpActivationRecord* record) {
    return record ? &CallOf(record).record.LocalBoxes() : nullptr;
  }
  const std::string* PictureName(int32_t index) override { return At(pictures_, index); }
  int32_t FindPicture(std::string_view name) override { return IndexOf(pictures_, name); }
  const std::string* ObjectTypeName(int32_t index) override { return At(object_types_, index); }
  int32_t FindObjectType(std::string_view name) override { return IndexOf(object_types_, name); }
  std::string SoundName(int32_t handle) override { return sounds_->GetKey(handle); }
  int32_t FindSound(std::string_view name, int32_t* handle) override {
    if (!handle) return -2;
    bool exists = false;
    for (const auto& file : sound_files_) exists = exists || file == name;
    if (!exists) {
      *handle = 0;
      return -2;
    }
    int32_t found = sounds_->Find(name);
    if (found == -1) {
      found = sounds_->Add(name, kpHashTable::ItemValue(new kpStringEntry("sounds/" + std::string(name))));
    }
    *handle = found;
    return 0;
  }
  kpGaggleTable* GaggleTable() override { return &gaggles_; }
  int32_t FindTask(std::string_view name) override { return IndexOf(tasks_, name); }
  kpData* ACOf(kpActivationRecord* record) override { return record ? &CallOf(record).ac : nullptr; }
  kpProcess* ProcessOf(kpActivationRecord* record) override { return record ? CallOf(record).process : nullptr; }
  void SetListening(kpActivationRecord* record, bool listening) override {
    if (record) CallOf(record).state = listening ? 4 : 5;
  }

 private:
  static const std::string* At(const std::vector<std::string>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
  }
  static int32_t IndexOf(const std::vector<std::string>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (platform::EqualsNoCase(list[i], name)) return static_cast<int32_t>(i);
    }
    return -1;
  }

  std::unique_ptr<kpHashTable> strings_;
  std::unique_ptr<kpNameTable> globals_;
  std::unique_ptr<kpHashTable> sounds_;
  kpGaggleTable gaggles_;
  std::vector<std::string> pictures_;
  std::vector<std::string> object_types_;
  std::vector<std::string> tasks_;
  std::vector<std::string> sound_files_;
  std::vector<std::unique_ptr<Call>> calls_;
  kpValueServices* previous_;
};

}  // namespace kptest
