#include "playground/playground_commands.h"

#include <string>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "platform/rect.h"
#include "playground/scene.h"

namespace {

// The place or the size of the playground window; (0, 0) without a scene.
platform::Point Place() {
  platform::Point point;
  if (const kpScene* scene = kpScene::Current()) scene->GetPlaygroundPlace(&point);
  return point;
}

platform::Size Size() {
  platform::Size size;
  if (const kpScene* scene = kpScene::Current()) scene->GetPlaygroundSize(&size);
  return size;
}

}  // namespace

// ---- PLACE PLAYGROUND, RESIZE PLAYGROUND ---------------------------------------------

int32_t kpPGPLACECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpPGPLACECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdPlacePlayground, [&] {
    int32_t x = 0;
    int32_t y = 0;
    if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
    if (kpScene* scene = kpScene::Current()) scene->PlacePlayground(x, y);
    return lineIndex + 1;
  });
}

int32_t kpPGRESIZECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &widthOperand, &heightOperand);
}

int32_t kpPGRESIZECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdResizePlayground, [&] {
    int32_t width = 0;
    int32_t height = 0;
    if (GetNumberParameters(record, &widthOperand, &heightOperand, &width, &height) != 0) return -2;
    if (kpScene* scene = kpScene::Current()) scene->ResizePlayground(width, height);
    return lineIndex + 1;
  });
}

// ---- The readers ---------------------------------------------------------------------

int32_t kpPGTOPCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetTopPlayground, [&] {
    record->AC().Set(kpTypeNumber, 0, Place().y, 1);
    return lineIndex + 1;
  });
}

int32_t kpPGLEFTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetLeftPlayground, [&] {
    record->AC().Set(kpTypeNumber, 0, Place().x, 1);
    return lineIndex + 1;
  });
}

int32_t kpPGHEIGHTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetHeightPlayground, [&] {
    record->AC().Set(kpTypeNumber, 0, Size().cy, 1);
    return lineIndex + 1;
  });
}

int32_t kpPGWIDTHCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetWidthPlayground, [&] {
    record->AC().Set(kpTypeNumber, 0, Size().cx, 1);
    return lineIndex + 1;
  });
}

// ---- INSTALL BACKGROUND --------------------------------------------------------------

int32_t kpBACKGROUNDCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParsePicture(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpBACKGROUNDCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdInstallBackground, [&] {
    std::string name;
    int32_t extra = 0;
    if (GetStringParameter(record, &operand, &name, &extra) != 0) return -2;
    kpScene* scene = kpScene::Current();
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
  });
}

void kpRegisterPlaygroundCommands(kpClassRegistry& registry) {
  registry.Register<kpPGPLACECommand>();
  registry.Register<kpPGRESIZECommand>();
  registry.Register<kpPGTOPCommand>();
  registry.Register<kpPGLEFTCommand>();
  registry.Register<kpPGHEIGHTCommand>();
  registry.Register<kpPGWIDTHCommand>();
  registry.Register<kpBACKGROUNDCommand>();
}
