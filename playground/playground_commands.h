// The playground commands: PLACE and RESIZE PLAYGROUND ask for a new place or
// size of the playground window, which the scene records as pending and
// applies at its next draw; the four GET commands read the place and size back
// (the pending values while a change waits); INSTALL BACKGROUND makes a
// picture the playground's background. None of them changes the c-bit or the
// process state, and the readers put a Number into the AC whatever it held.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

// PLACE PLAYGROUND x, y: each a number or a box. Out of -32767..32767 the
// scene shows its range message (whatever the show-errors flag) and nothing
// changes; the program goes on.
class kpPGPLACECommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGPLACECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData xOperand;
  kpData yOperand;
};

// RESIZE PLAYGROUND width, height: a side above 32767 gives the range message;
// a side below 50 becomes 50.
class kpPGRESIZECommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGRESIZECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData widthOperand;
  kpData heightOperand;
};

// AC := the window's top in its parent's client area (the pending y while a
// move waits). Any parameter text is accepted and ignored.
class kpPGTOPCommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGTOPCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := the window's left (the pending x while a move waits).
class kpPGLEFTCommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGLEFTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := the drawing area's height (the pending height while a resize waits).
class kpPGHEIGHTCommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGHEIGHTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := the drawing area's width (the pending width while a resize waits).
class kpPGWIDTHCommand : public kpPLAYGROUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPGWIDTHCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// INSTALL BACKGROUND "picture" or a box holding the picture's name. A name
// that names no picture raises error 17 with the name; the AC is not used.
class kpBACKGROUNDCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpBACKGROUNDCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// Registers the seven classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterPlaygroundCommands(kpClassRegistry& registry);
