// The conversation commands: PLACE and RESIZE CONVERSATION store the wanted
// place and size of the conversation window in the conversation manager, which
// applies them to the window at the host's next tick; the four GET commands
// read back the stored values at once, not the window's. The place's y
// counts up from the bottom of the host's client area to the window's bottom
// edge, so the command named GET-TOP CONVERSATION gives that bottom edge.
#include <cstdint>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/conversation_manager.h"
#include "engine/data.h"
#include "engine/run_time.h"
#include "platform/rect.h"

// PLACE CONVERSATION x, y: each a number or a box. Out of -32767..32767 the
// manager shows its range message (whatever the show-errors flag) and stores
// nothing; the program goes on.
class kpCVPLACECommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVPLACECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData xOperand;
  kpData yOperand;
};

// RESIZE CONVERSATION width, height: as PLACE CONVERSATION.
class kpCVRESIZECommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVRESIZECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData widthOperand;
  kpData heightOperand;
};

// GET-TOP CONVERSATION: AC := the stored bottom (the stored y).
class kpCVBOTTOMCommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVBOTTOMCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// GET-LEFT CONVERSATION: AC := the stored x.
class kpCVLEFTCommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVLEFTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// GET-HEIGHT CONVERSATION: AC := the stored height.
class kpCVHEIGHTCommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVHEIGHTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// GET-WIDTH CONVERSATION: AC := the stored width.
class kpCVWIDTHCommand : public kpCONVERSATIONCommand {
 public:
  KP_COMMAND_CLASS(kpCVWIDTHCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

kpConversationManager* Conversation(const kpActivationRecord* record) {
  kpRunTime* run_time = record->GetRunTime();
  return run_time != nullptr ? run_time->GetConversationManager() : nullptr;
}

// The stored rectangle; all 0 without a manager.
platform::Rect StoredRect(const kpActivationRecord* record) {
  platform::Rect rect;
  if (const kpConversationManager* conversation = Conversation(record)) conversation->GetRect(&rect);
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
  int32_t x = 0;
  int32_t y = 0;
  if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
  if (kpConversationManager* conversation = Conversation(record)) conversation->SetPlace(x, y);
  return lineIndex + 1;
}

int32_t kpCVRESIZECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &widthOperand, &heightOperand);
}

int32_t kpCVRESIZECommand::Execute(kpActivationRecord* record) {
  int32_t width = 0;
  int32_t height = 0;
  if (GetNumberParameters(record, &widthOperand, &heightOperand, &width, &height) != 0) return -2;
  if (kpConversationManager* conversation = Conversation(record)) conversation->SetSize(width, height);
  return lineIndex + 1;
}

int32_t kpCVBOTTOMCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, StoredRect(record).bottom, 1);
  return lineIndex + 1;
}

int32_t kpCVLEFTCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, StoredRect(record).left, 1);
  return lineIndex + 1;
}

int32_t kpCVHEIGHTCommand::Execute(kpActivationRecord* record) {
  const platform::Rect rect = StoredRect(record);
  record->AC().Set(kpTypeNumber, 0, Difference(rect.bottom, rect.top), 1);
  return lineIndex + 1;
}

int32_t kpCVWIDTHCommand::Execute(kpActivationRecord* record) {
  const platform::Rect rect = StoredRect(record);
  record->AC().Set(kpTypeNumber, 0, Difference(rect.right, rect.left), 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Conversation, kpCVPLACECommand)
KP_COMMAND_MAKER(Conversation, kpCVRESIZECommand)
KP_COMMAND_MAKER(Conversation, kpCVBOTTOMCommand)
KP_COMMAND_MAKER(Conversation, kpCVLEFTCommand)
KP_COMMAND_MAKER(Conversation, kpCVHEIGHTCommand)
KP_COMMAND_MAKER(Conversation, kpCVWIDTHCommand)
