// kpConversationRequest: a task call's pending read or write of a string or a
// number in the conversation window. kpRequestQueue: the first-in first-out
// list of requests not yet served, which owns them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

class kpActivationRecord;
class kpProcess;

class kpConversationRequest {
 public:
  enum Mode : int32_t {
    kReadString = 0,
    kReadNumber = 1,
    kWriteString = 2,
    kWriteNumber = 3,
  };

  // Reads keep the record (its AC gets the answer, its process listens);
  // writes take their text from the record's AC now and keep no record.
  kpConversationRequest(kpActivationRecord* record, int32_t mode);

  // Mode 2: the text of the String in the AC; mode 3: the AC's number in
  // decimal; other modes (or no AC): the empty text.
  static void FormatWriteData(kpActivationRecord* record, int32_t mode, std::string& text);

  // Puts the answer into the reader's AC: mode 0 the interned text (String),
  // mode 1 its leading decimal number (Number); scope word 1. On a write: an
  // "RT Debugging" message box and nothing changes.
  void SetReadData(std::string_view line);
  // Writes: text := the request's text, 1. Reads: an "RT Debugging" message
  // box and 0.
  int32_t GetWriteData(std::string& text) const;
  // Reads only: the process listens (flag set) or runs (flag clear).
  void SetListening(int32_t flag);

  bool IsRead() const { return mode_ == kReadString || mode_ == kReadNumber; }
  int32_t GetMode() const { return mode_; }
  kpActivationRecord* GetRecord() const { return record_; }
  const std::string& GetText() const { return text_; }

 private:
  kpActivationRecord* record_ = nullptr;
  int32_t mode_;
  std::string text_;
};

class kpRequestQueue {
 public:
  void Push(std::unique_ptr<kpConversationRequest> request);
  // The request at the head; null when the queue is empty.
  std::unique_ptr<kpConversationRequest> Pop();
  bool IsEmpty() const { return requests_.empty(); }
  size_t Size() const { return requests_.size(); }
  // Drops every request whose task call is `record` or, when `process` is not
  // null, is run by `process` (a read still names the record, which must
  // still be alive). Returns the number dropped.
  size_t RemoveFor(const kpActivationRecord* record, const kpProcess* process);

 private:
  std::deque<std::unique_ptr<kpConversationRequest>> requests_;
};
