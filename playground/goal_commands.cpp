#include "playground/goal_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/command_ids.h"
#include "playground/object.h"
#include "playground/scene.h"

int32_t kpCOMPARETYPECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseTypeName(task, text, &wantedType, kpStartCursor(cursor, local));
}

int32_t kpCOMPARETYPECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdCompareType, [&] {
    record->SetCBit(record->AC().GetType() == wantedType ? 0 : 1);
    return lineIndex + 1;
  });
}

int32_t kpCOUNTOBJECTGAGGLECommand::SetParameters(kpTask*, std::string_view text, int32_t* cursor) {
  if (cursor != nullptr) *cursor = 0;
  return text.empty() ? 0 : -2;
}

int32_t kpCOUNTOBJECTGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetSizeObjectGaggle, [&] {
    const kpScene* scene = kpScene::Current();
    record->AC().Set(kpTypeNumber, 0, scene != nullptr ? scene->CountObjects() : 0, 1);
    return lineIndex + 1;
  });
}

int32_t kpGETITEMOBJECTGAGGLECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpGETITEMOBJECTGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdLoadItemObjectGaggle, [&] {
    int32_t position = 0;
    if (GetNumberParameter(record, &operand, &position) != 0) return -2;
    const kpScene* scene = kpScene::Current();
    const kpObject* object = scene != nullptr ? scene->GetObjectAt(position) : nullptr;
    record->AC().Set(kpTypeObject, 0, object != nullptr ? object->GetId() : 0, 1);
    return lineIndex + 1;
  });
}

void kpRegisterGoalCommands(kpClassRegistry& registry) {
  registry.Register<kpCOMPARETYPECommand>();
  registry.Register<kpCOUNTOBJECTGAGGLECommand>();
  registry.Register<kpGETITEMOBJECTGAGGLECommand>();
}
