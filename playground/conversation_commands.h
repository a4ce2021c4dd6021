// The conversation commands: PLACE and RESIZE CONVERSATION store the wanted
// place and size of the conversation window in the conversation manager, which
// applies them to the window at the host's next tick; the four GET commands
// read back the stored values at once, not the window's. The place's y
// counts up from the bottom of the host's client area to the window's bottom
// edge, so the command named GET-TOP CONVERSATION gives that bottom edge.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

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

// Registers the six classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterConversationCommands(kpClassRegistry& registry);
