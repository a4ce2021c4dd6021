/*
 * Carries task calls' reads and writes of the conversation window at two different moments. A
 * write fixes its text from the call's AC when it is built and no longer needs the call; a read
 * keeps the call and fills its AC when the typed line arrives. The queue hands requests on in
 * arrival order by moving ownership out. A read points at a call it does not own, so it must be
 * removed before that call is destroyed.
 */
#include "engine/conversation_request.h"

#include <algorithm>

#include "engine/data.h"
#include "engine/string_table.h"
#include "engine/value_services.h"
#include "platform/messages.h"
#include "platform/text.h"

kpConversationRequest::kpConversationRequest(kpActivationRecord* record, int32_t mode) : mode_(mode) {
  // The initializer list has already set mode_, which this test reads. A mode outside 0..3 counts
  // as a write with empty text.
  if (IsRead()) {
    record_ = record;
  } else {
    FormatWriteData(record, mode, text_);
  }
}

void kpConversationRequest::FormatWriteData(kpActivationRecord* record, int32_t mode, std::string& text) {
  text.clear();
  const kpData* ac = kpValueServices::Current().ACOf(record);
  if (!ac) return;
  if (mode == kWriteString) {
    if (const std::string* value = ac->GetText()) text = *value;
  } else if (mode == kWriteNumber) {
    // The number word is used whatever type the AC has: a Boolean true, stored as Set(8, 0, 1, 1),
    // is written as 1.
    text = platform::FormatDecimal(ac->GetNumber());
  }
}

void kpConversationRequest::SetReadData(std::string_view line) {
  if (!IsRead()) {
    platform::ShowMessageBox(nullptr, "Error in kpConversationRequest::SetReadData - process is writing, not reading.",
                         "RT Debugging", platform::kMbOk);
    return;
  }
  kpData* ac = kpValueServices::Current().ACOf(record_);
  if (!ac) return;
  if (mode_ == kReadString) {
    const int32_t handle = kpStringTable::Intern(line);
    if (handle != -1) ac->Set(kpTypeString, handle, 0, 1);
  } else {
    ac->Set(kpTypeNumber, 0, platform::ParseDecimal(line), 1);
  }
}

int32_t kpConversationRequest::GetWriteData(std::string& text) const {
  if (IsRead()) {
    platform::ShowMessageBox(nullptr, "Error in kpConversationRequest::GetWriteData - process is reading, not writing.",
                         "RT Debugging", platform::kMbOk);
    return 0;
  }
  text = text_;
  return 1;
}

void kpConversationRequest::SetListening(int32_t flag) {
  if (IsRead()) kpValueServices::Current().SetListening(record_, flag != 0);
}

void kpRequestQueue::Push(std::unique_ptr<kpConversationRequest> request) {
  if (request) requests_.push_back(std::move(request));
}

std::unique_ptr<kpConversationRequest> kpRequestQueue::Pop() {
  if (requests_.empty()) return nullptr;
  // Ownership leaves the deque first, so pop_front destroys only an emptied pointer and not the
  // request.
  std::unique_ptr<kpConversationRequest> request = std::move(requests_.front());
  requests_.pop_front();
  return request;
}

size_t kpRequestQueue::RemoveFor(const kpActivationRecord* record, const kpProcess* process) {
  kpValueServices& services = kpValueServices::Current();
  const auto belongs = [&](const std::unique_ptr<kpConversationRequest>& request) {
    kpActivationRecord* own = request->GetRecord();
    // A write keeps no record, so it never matches and stays queued.
    if (!own) return false;
    if (record && own == record) return true;
    return process && services.ProcessOf(own) == process;
  };
  const size_t before = requests_.size();
  requests_.erase(std::remove_if(requests_.begin(), requests_.end(), belongs), requests_.end());
  return before - requests_.size();
}
