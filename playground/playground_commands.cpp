// The playground commands: PLACE and RESIZE PLAYGROUND ask for a new place or
// size of the playground window, which the scene records as pending and
// applies at its next draw; the four GET commands read the place and size back
// (the pending values while a change waits); INSTALL BACKGROUND makes a
// picture the playground's background. None of them changes the c-bit or the
// process state, and the readers put a Number into the AC whatever it held.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/runtime_error.h"
#include "platform/rect.h"
#include "playground/scene.h"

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
// that names no picture raises kPictureNotFound with the name; the AC is not used.
class kpBACKGROUNDCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpBACKGROUNDCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

namespace {

// The place or the size of the playground window; (0, 0) without a scene.
platform::Point Place(const kpActivationRecord* record) {
  platform::Point point;
  if (const kpScene* scene = kpScene::Of(record)) scene->GetPlaygroundPlace(&point);
  return point;
}

platform::Size Size(const kpActivationRecord* record) {
  platform::Size size;
  if (const kpScene* scene = kpScene::Of(record)) scene->GetPlaygroundSize(&size);
  return size;
}

}  // namespace

// ---- PLACE PLAYGROUND, RESIZE PLAYGROUND ---------------------------------------------

int32_t kpPGPLACECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpPGPLACECommand::Execute(kpActivationRecord* record) {
  int32_t x = 0;
  int32_t y = 0;
  if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
  if (kpScene* scene = kpScene::Of(record)) scene->PlacePlayground(x, y);
  return lineIndex + 1;
}

int32_t kpPGRESIZECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &widthOperand, &heightOperand);
}

int32_t kpPGRESIZECommand::Execute(kpActivationRecord* record) {
  int32_t width = 0;
  int32_t height = 0;
  if (GetNumberParameters(record, &widthOperand, &heightOperand, &width, &height) != 0) return -2;
  if (kpScene* scene = kpScene::Of(record)) scene->ResizePlayground(width, height);
  return lineIndex + 1;
}

// ---- The readers ---------------------------------------------------------------------

int32_t kpPGTOPCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, Place(record).y, 1);
  return lineIndex + 1;
}

int32_t kpPGLEFTCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, Place(record).x, 1);
  return lineIndex + 1;
}

int32_t kpPGHEIGHTCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, Size(record).cy, 1);
  return lineIndex + 1;
}

int32_t kpPGWIDTHCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, Size(record).cx, 1);
  return lineIndex + 1;
}

// ---- INSTALL BACKGROUND --------------------------------------------------------------

int32_t kpBACKGROUNDCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParsePicture(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpBACKGROUNDCommand::Execute(kpActivationRecord* record) {
  std::string name;
  int32_t extra = 0;
  if (GetStringParameter(record, &operand, &name, &extra) != 0) return -2;
  kpScene* scene = kpScene::Of(record);
  // A literal keeps the index its name had when the line was parsed; a box
  // (or a literal of picture 0) is looked up by name now.
  int32_t index = extra;
  if (index == 0) index = scene != nullptr ? scene->FindPicture(name) : -1;
  if (index == -1) {
    kpRuntimeException error(kpRuntimeException::kPictureNotFound);
    error.SetName(name);
    throw error;
  }
  if (scene != nullptr) scene->SetBackground(index);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Playground, kpPGPLACECommand)
KP_COMMAND_MAKER(Playground, kpPGRESIZECommand)
KP_COMMAND_MAKER(Playground, kpPGTOPCommand)
KP_COMMAND_MAKER(Playground, kpPGLEFTCommand)
KP_COMMAND_MAKER(Playground, kpPGHEIGHTCommand)
KP_COMMAND_MAKER(Playground, kpPGWIDTHCommand)
KP_COMMAND_MAKER(Playground, kpBACKGROUNDCommand)
