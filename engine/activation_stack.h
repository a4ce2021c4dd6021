// kpActivationStack: a process's task calls, innermost on top. It owns its
// records: popping or destroying the stack destroys them. Calls nest at most
// kMaxDepth deep; a deeper call raises kLowMemory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class kpActivationRecord;

class kpActivationStack {
 public:
  static constexpr int32_t kMaxDepth = 10000;

  kpActivationStack();
  ~kpActivationStack();
  kpActivationStack(const kpActivationStack&) = delete;
  kpActivationStack& operator=(const kpActivationStack&) = delete;

  // Pushes the record (nothing for null). At kMaxDepth records the record is
  // destroyed and kLowMemory is raised.
  void Push(std::unique_ptr<kpActivationRecord> record);
  // 1 after popping and destroying the top record, when it is `record`; 0
  // (nothing changes) when the stack is empty or its top is another record.
  int32_t Pop(kpActivationRecord* record);
  kpActivationRecord* Top() const { return records_.empty() ? nullptr : records_.back().get(); }
  // The record `depth` calls below the top (0 the top); null when there is none.
  kpActivationRecord* Get(int32_t depth) const;
  // The first record pushed; null when empty.
  kpActivationRecord* Bottom() const;
  int32_t Depth() const { return static_cast<int32_t>(records_.size()); }
  bool IsEmpty() const { return records_.empty(); }

  // The task names of the records from the top: `longest` becomes the longest
  // name's length; with buffers and a maximum of at least 1, the first
  // `maximum` names are copied, each cut to fit `length` bytes with its
  // terminating zero (nothing for a length below 1). Returns the number of records.
  int32_t GetTaskNames(char** buffers, int32_t maximum, int32_t length, int32_t* longest) const;

 private:
  std::vector<std::unique_ptr<kpActivationRecord>> records_;  // the top is the back
};
