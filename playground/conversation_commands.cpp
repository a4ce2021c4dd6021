#include "playground/conversation_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/run_time.h"
#include "platform/rect.h"

namespace {

kpConversationManager* Conversation() {
  kpRunTime* run_time = kpRunTime::Current();
  return run_time != nullptr ? run_time->GetConversationManager() : nullptr;
}

// The stored rectangle; all 0 without a manager.
platform::Rect StoredRect() {
  platform::Rect rect;
  if (const kpConversationManager* conversation = Conversation()) conversation->GetRect(&rect);
  return rect;
}

// a - b with 32-bit wrap-around.
int32_t Difference(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

int32_t kpCVPLACECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpCVPLACECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdPlaceConversation, [&] {
    int32_t x = 0;
    int32_t y = 0;
    if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
    if (kpConversationManager* conversation = Conversation()) conversation->SetPlace(x, y);
    return lineIndex + 1;
  });
}

int32_t kpCVRESIZECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &widthOperand, &heightOperand);
}

int32_t kpCVRESIZECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdResizeConversation, [&] {
    int32_t width = 0;
    int32_t height = 0;
    if (GetNumberParameters(record, &widthOperand, &heightOperand, &width, &height) != 0) return -2;
    if (kpConversationManager* conversation = Conversation()) conversation->SetSize(width, height);
    return lineIndex + 1;
  });
}

int32_t kpCVBOTTOMCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetTopConversation, [&] {
    record->AC().Set(kpTypeNumber, 0, StoredRect().bottom, 1);
    return lineIndex + 1;
  });
}

int32_t kpCVLEFTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetLeftConversation, [&] {
    record->AC().Set(kpTypeNumber, 0, StoredRect().left, 1);
    return lineIndex + 1;
  });
}

int32_t kpCVHEIGHTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetHeightConversation, [&] {
    const platform::Rect rect = StoredRect();
    record->AC().Set(kpTypeNumber, 0, Difference(rect.bottom, rect.top), 1);
    return lineIndex + 1;
  });
}

int32_t kpCVWIDTHCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetWidthConversation, [&] {
    const platform::Rect rect = StoredRect();
    record->AC().Set(kpTypeNumber, 0, Difference(rect.right, rect.left), 1);
    return lineIndex + 1;
  });
}

void kpRegisterConversationCommands(kpClassRegistry& registry) {
  registry.Register<kpCVPLACECommand>();
  registry.Register<kpCVRESIZECommand>();
  registry.Register<kpCVBOTTOMCommand>();
  registry.Register<kpCVLEFTCommand>();
  registry.Register<kpCVHEIGHTCommand>();
  registry.Register<kpCVWIDTHCommand>();
}
