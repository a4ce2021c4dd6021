// The goal-check commands, with which a puzzle's goal-check task inspects the
// program's state (they run in any task): COMPARE TYPE tests the type of the
// AC, GET-SIZE OBJECT-GAGGLE counts the playground's objects and LOAD-ITEM
// OBJECT-GAGGLE fetches one of them by its place in the stacking order.
#include <cstdint>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "playground/object.h"
#include "playground/scene.h"

// COMPARE TYPE string|picture|sound|number|boolean|object|gaggle (any case):
// c-bit := 0 when the AC holds that type, else 1 (never -1). Another name
// refuses the line without a message.
class kpCOMPARETYPECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARETYPECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  int32_t wantedType = 0;
};

// GET-SIZE OBJECT-GAGGLE: AC := the number of objects made in this run,
// hidden and destroyed ones included. Any parameter text refuses the line
// without a message.
class kpCOUNTOBJECTGAGGLECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCOUNTOBJECTGAGGLECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// LOAD-ITEM OBJECT-GAGGLE position (a number or a box): AC := the object at
// that position, 0 the furthest back. Outside the list the AC's Object names
// no object, which the object commands refuse as a killed one.
class kpGETITEMOBJECTGAGGLECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpGETITEMOBJECTGAGGLECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

int32_t kpCOMPARETYPECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseTypeName(task, text, &wantedType, kpStartCursor(cursor, local));
}

int32_t kpCOMPARETYPECommand::Execute(kpActivationRecord* record) {
  record->SetCBit(record->AC().GetType() == wantedType ? 0 : 1);
  return lineIndex + 1;
}

int32_t kpCOUNTOBJECTGAGGLECommand::SetParameters(kpTask*, std::string_view text, int32_t* cursor) {
  if (cursor != nullptr) *cursor = 0;
  return text.empty() ? 0 : -2;
}

int32_t kpCOUNTOBJECTGAGGLECommand::Execute(kpActivationRecord* record) {
  const kpScene* scene = kpScene::Of(record);
  record->AC().Set(kpTypeNumber, 0, scene != nullptr ? scene->CountObjects() : 0, 1);
  return lineIndex + 1;
}

int32_t kpGETITEMOBJECTGAGGLECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpGETITEMOBJECTGAGGLECommand::Execute(kpActivationRecord* record) {
  int32_t position = 0;
  if (GetNumberParameter(record, &operand, &position) != 0) return -2;
  const kpScene* scene = kpScene::Of(record);
  const kpObject* object = scene != nullptr ? scene->GetObjectAt(position) : nullptr;
  record->AC().Set(kpTypeObject, 0, object != nullptr ? object->GetId() : 0, 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Goal, kpCOMPARETYPECommand)
KP_COMMAND_MAKER(Goal, kpCOUNTOBJECTGAGGLECommand)
KP_COMMAND_MAKER(Goal, kpGETITEMOBJECTGAGGLECommand)
