#include "playground/object_commands.h"

#include <string>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "playground/scene.h"

namespace {

// The scene that holds the AC's object, after the AC has been checked for an
// Object (error 1). Without a scene no object is alive: error 6.
kpScene& ObjectScene(kpActivationRecord* record) {
  kpCommand::CheckACType(&record->AC(), kpTypeObject);
  kpScene* scene = kpScene::Current();
  if (scene == nullptr) throw kpRuntimeException(kpRuntimeException::kObjectInACDead);
  return *scene;
}

// The object that the AC's Object value names; null when it names no live
// object: the scene's operations that check for killed objects refuse it as
// one (error 6).
kpObject* ACObject(kpActivationRecord* record, kpScene& scene) { return scene.FindObject(record->AC().GetNumber()); }

// The same for the operations that do not check for killed objects: a value
// that names no live object raises error 6 here, so that none of them reads
// an object that is not there.
kpObject* LiveACObject(kpActivationRecord* record, kpScene& scene) {
  kpObject* object = ACObject(record, scene);
  if (object == nullptr) throw kpRuntimeException(kpRuntimeException::kObjectInACDead);
  return object;
}

// The object held in an operand's cell (an Object value); null when it names none.
kpObject* CellObject(const kpData* cell, kpScene& scene) {
  return cell != nullptr && cell->GetType() == kpTypeObject ? scene.FindObject(cell->GetNumber()) : nullptr;
}

// The slice of the record's process ends after this command. A task call
// without a process (the goal check) is left alone.
void EndSlice(kpActivationRecord* record) {
  if (kpProcess* process = record->GetProcess()) process->SetState(kpProcess::kRunningSliceEnds);
}

// Runs the body of a command whose operand may be a box; a run-time error
// passing through names that box (so that error 7 tells which box held the
// killed object).
template <class Body>
int32_t NamingTheBox(kpActivationRecord* record, const kpData& operand, Body&& body) {
  try {
    return body();
  } catch (kpRuntimeException& error) {
    if (operand.GetType() == kpTypeBox) error.SetName(record->GetBoxName(operand));
    throw;
  }
}

}  // namespace

// ---- COMPARE OBJECT, TOUCHING OBJECT -------------------------------------------------

int32_t kpCOMPAREOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseObjectOperand(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpCOMPAREOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdCompareObject, [&] {
    return NamingTheBox(record, operand, [&] {
      const kpData* cell = nullptr;
      if (GetObjectOrTypeParameter(record, &operand, &cell) != 0) return -2;
      kpScene& scene = ObjectScene(record);
      kpObject* object = ACObject(record, scene);
      const int32_t c_bit = cell->GetType() == kpTypeObjectType
                                ? scene.CompareObjectType(object, cell->GetIndex())
                                : scene.CompareObjects(object, CellObject(cell, scene));
      record->SetCBit(c_bit);
      return lineIndex + 1;
    });
  });
}

int32_t kpTOUCHINGOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoxName(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpTOUCHINGOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdTouchingObject, [&] {
    return NamingTheBox(record, operand, [&] {
      const kpData* cell = nullptr;
      if (GetObjectParameter(record, &operand, &cell) != 0) return -2;
      kpScene& scene = ObjectScene(record);
      kpObject* object = ACObject(record, scene);
      const int32_t touching = scene.Touching(object, CellObject(cell, scene));
      record->SetCBit(touching != 0 ? 0 : -1);
      return lineIndex + 1;
    });
  });
}

// ---- PLACE, MOVE, MORPH ------------------------------------------------------------

int32_t kpPLACEOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpPLACEOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdPlaceObject, [&] {
    int32_t x = 0;
    int32_t y = 0;
    if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
    kpScene& scene = ObjectScene(record);
    kpObject* object = ACObject(record, scene);
    if (scene.PlaceObject(object, x, y) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpMOVEOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpMOVEOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdMoveObject, [&] {
    int32_t dx = 0;
    int32_t dy = 0;
    if (GetNumberParameters(record, &xOperand, &yOperand, &dx, &dy) != 0) return -2;
    kpScene& scene = ObjectScene(record);
    kpObject* object = ACObject(record, scene);
    if (scene.MoveObject(object, dx, dy) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpMORPHOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParsePicture(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpMORPHOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdMorphObject, [&] {
    std::string name;
    int32_t extra = 0;
    if (GetStringParameter(record, &operand, &name, &extra) != 0) return -2;
    kpScene& scene = ObjectScene(record);
    kpObject* object = ACObject(record, scene);
    // A literal keeps the index its name had when the line was parsed; a box
    // (or a literal of picture 0) is looked up by name now.
    int32_t index = extra;
    if (index == 0) index = scene.FindPicture(name);
    if (index == -1) {
      kpRuntimeException error(kpRuntimeException::kPictureNotFound);
      error.SetName(name);
      throw error;
    }
    scene.MorphObject(object, index);
    EndSlice(record);
    return lineIndex + 1;
  });
}

// ---- HIDE, SHOW, DESTROY -----------------------------------------------------------

int32_t kpHIDEOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdHideObject, [&] {
    kpScene& scene = ObjectScene(record);
    if (scene.HideObject(LiveACObject(record, scene)) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpSHOWOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdShowObject, [&] {
    kpScene& scene = ObjectScene(record);
    if (scene.ShowObject(ACObject(record, scene)) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpKILLOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdDestroyObject, [&] {
    kpScene& scene = ObjectScene(record);
    if (scene.KillObject(ACObject(record, scene)) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

// ---- CONSTRUCT OBJECT --------------------------------------------------------------

int32_t kpNEWOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseObjectType(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpNEWOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdConstructObject, [&] {
    int32_t type = 0;
    if (GetObjectTypeParameter(record, &operand, &type) != 0) return -2;
    kpScene* scene = kpScene::Current();
    const kpObject* object = scene != nullptr ? scene->NewObject(type) : nullptr;
    // Without an object the value names none (id 0), which every object
    // command refuses as a killed object.
    record->AC().Set(kpTypeObject, 0, object != nullptr ? object->GetId() : 0, 1);
    return lineIndex + 1;
  });
}

// ---- Edges and picture ---------------------------------------------------------------

int32_t kpGETLEFTOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetLeftObject, [&] {
    kpScene& scene = ObjectScene(record);
    record->AC().Set(kpTypeNumber, 0, scene.GetObjectLeft(LiveACObject(record, scene)), 1);
    return lineIndex + 1;
  });
}

int32_t kpGETRIGHTOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetRightObject, [&] {
    kpScene& scene = ObjectScene(record);
    record->AC().Set(kpTypeNumber, 0, scene.GetObjectRight(LiveACObject(record, scene)), 1);
    return lineIndex + 1;
  });
}

int32_t kpGETTOPOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetTopObject, [&] {
    kpScene& scene = ObjectScene(record);
    record->AC().Set(kpTypeNumber, 0, scene.GetObjectTop(LiveACObject(record, scene)), 1);
    return lineIndex + 1;
  });
}

int32_t kpGETBOTTOMOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetBottomObject, [&] {
    kpScene& scene = ObjectScene(record);
    record->AC().Set(kpTypeNumber, 0, scene.GetObjectBottom(LiveACObject(record, scene)), 1);
    return lineIndex + 1;
  });
}

int32_t kpGETPICTUREOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetPictureObject, [&] {
    kpScene& scene = ObjectScene(record);
    int32_t index = -1;
    scene.GetObjectPictureIndex(LiveACObject(record, scene), &index);
    const std::string* name = scene.GetPictureName(index);
    if (name != nullptr) {
      record->AC().Set(kpTypeString, kpStringTable::Intern(*name), 0, 1);
    } else {
      record->AC() = kpData();
    }
    return lineIndex + 1;
  });
}

// ---- Stacking order, imprint ---------------------------------------------------------

int32_t kpBRINGOBJECTFRONTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdBringFrontObject, [&] {
    kpScene& scene = ObjectScene(record);
    if (scene.BringObjectToFront(LiveACObject(record, scene)) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpSENDOBJECTBACKCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdSendBackObject, [&] {
    kpScene& scene = ObjectScene(record);
    if (scene.SendObjectToBack(LiveACObject(record, scene)) == 1) EndSlice(record);
    return lineIndex + 1;
  });
}

int32_t kpIMPRINTOBJECTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdImprintObject, [&] {
    kpScene& scene = ObjectScene(record);
    scene.ImprintObject(LiveACObject(record, scene));
    return lineIndex + 1;
  });
}

void kpRegisterObjectCommands(kpClassRegistry& registry) {
  registry.Register<kpCOMPAREOBJECTCommand>();
  registry.Register<kpTOUCHINGOBJECTCommand>();
  registry.Register<kpPLACEOBJECTCommand>();
  registry.Register<kpMOVEOBJECTCommand>();
  registry.Register<kpMORPHOBJECTCommand>();
  registry.Register<kpHIDEOBJECTCommand>();
  registry.Register<kpSHOWOBJECTCommand>();
  registry.Register<kpKILLOBJECTCommand>();
  registry.Register<kpNEWOBJECTCommand>();
  registry.Register<kpGETLEFTOBJECTCommand>();
  registry.Register<kpGETRIGHTOBJECTCommand>();
  registry.Register<kpGETTOPOBJECTCommand>();
  registry.Register<kpGETBOTTOMOBJECTCommand>();
  registry.Register<kpGETPICTUREOBJECTCommand>();
  registry.Register<kpBRINGOBJECTFRONTCommand>();
  registry.Register<kpSENDOBJECTBACKCommand>();
  registry.Register<kpIMPRINTOBJECTCommand>();
}
