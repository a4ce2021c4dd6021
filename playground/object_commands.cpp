// The object commands: CONSTRUCT OBJECT puts a new, hidden object into the AC;
// every other command works on the object in the AC: compares it with a type
// or another object, tests it for touching another, places, moves, morphs,
// shows, hides, destroys, restacks or imprints it, or reads its edges or its
// picture's name.
//
// A command that changed what the playground shows ends its process's slice
// (state 6) so that the change is drawn before the process goes on: PLACE and
// MOVE on a visible object, MORPH always, SHOW on a hidden object, HIDE and
// DESTROY on a visible one, BRING-FRONT and SEND-BACK when the order changed.
// A task call without a process (the goal check) gets no state.
//
// An Object value that names no live object (a position past the playground's
// objects, an object of a scene that has been cleaned up) counts as a killed
// object: every command raises kObjectInACDead for it in the AC and kObjectInBoxDead for it in
// a box operand, also the commands that do not check a killed object.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/process.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "playground/scene.h"

// COMPARE OBJECT "type" or a box holding an Object: c-bit := 0 when the AC's
// object is of that type or is that object, else -1 (never 1).
class kpCOMPAREOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpCOMPAREOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// TOUCHING OBJECT box: c-bit := 0 when both objects are visible and an opaque
// pixel of each lies on the same place, else -1.
class kpTOUCHINGOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpTOUCHINGOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// PLACE OBJECT x, y: the object's top-left corner goes to (x, y).
class kpPLACEOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpPLACEOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData xOperand;
  kpData yOperand;
};

// MOVE OBJECT dx, dy: the object moves by (dx, dy).
class kpMOVEOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpMOVEOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData xOperand;
  kpData yOperand;
};

// MORPH OBJECT "picture" or a box holding a picture's name: the object takes
// that picture; an unknown name from a box raises kPictureNotFound.
class kpMORPHOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpMORPHOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// HIDE OBJECT: hides the object; a hidden or killed object stays as it is.
class kpHIDEOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpHIDEOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// SHOW OBJECT: shows the object.
class kpSHOWOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpSHOWOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// DESTROY OBJECT: kills the object; it stays in the playground's list.
class kpKILLOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpKILLOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// CONSTRUCT OBJECT "type": AC := a new hidden object of that type at the
// type's place, in front of every older object.
class kpNEWOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpNEWOBJECTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// The four edge readers: AC := a Number, that edge of the object's rectangle
// (right and bottom one past the last pixel).
class kpGETLEFTOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpGETLEFTOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpGETRIGHTOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpGETRIGHTOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpGETTOPOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpGETTOPOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpGETBOTTOMOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpGETBOTTOMOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// GET-PICTURE OBJECT: AC := a String, the name of the object's picture; empty
// when its picture is not in the playground's list.
class kpGETPICTUREOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpGETPICTUREOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// BRING-FRONT OBJECT and SEND-BACK OBJECT: the object goes to the front or the
// back of the stacking order.
class kpBRINGOBJECTFRONTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpBRINGOBJECTFRONTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpSENDOBJECTBACKCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpSENDOBJECTBACKCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// IMPRINT OBJECT: draws the object into the background for good.
class kpIMPRINTOBJECTCommand : public kpObjectCommand {
 public:
  KP_COMMAND_CLASS(kpIMPRINTOBJECTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

// The scene that holds the AC's object, after the AC has been checked for an
// Object (kWrongACType). Without a scene no object is alive: kObjectInACDead.
kpScene& ObjectScene(kpActivationRecord* record) {
  kpCommand::CheckACType(&record->AC(), kpTypeObject);
  kpScene* scene = kpScene::Of(record);
  if (scene == nullptr) throw kpRuntimeException(kpRuntimeException::kObjectInACDead);
  return *scene;
}

// The object that the AC's Object value names; null when it names no live
// object: the scene's operations that check for killed objects refuse it as
// one (kObjectInACDead).
kpObject* ACObject(kpActivationRecord* record, kpScene& scene) { return scene.FindObject(record->AC().GetNumber()); }

// The same for the operations that do not check for killed objects: a value
// that names no live object raises kObjectInACDead here, so that none of them reads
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

// Runs the body of a command whose operand may be a box; a run-time error
// passing through names that box (so that kObjectInBoxDead tells which box held the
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
}

int32_t kpTOUCHINGOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoxName(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpTOUCHINGOBJECTCommand::Execute(kpActivationRecord* record) {
  return NamingTheBox(record, operand, [&] {
    const kpData* cell = nullptr;
    if (GetObjectParameter(record, &operand, &cell) != 0) return -2;
    kpScene& scene = ObjectScene(record);
    kpObject* object = ACObject(record, scene);
    const int32_t touching = scene.Touching(object, CellObject(cell, scene));
    record->SetCBit(touching != 0 ? 0 : -1);
    return lineIndex + 1;
  });
}

// ---- PLACE, MOVE, MORPH ------------------------------------------------------------

int32_t kpPLACEOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpPLACEOBJECTCommand::Execute(kpActivationRecord* record) {
  int32_t x = 0;
  int32_t y = 0;
  if (GetNumberParameters(record, &xOperand, &yOperand, &x, &y) != 0) return -2;
  kpScene& scene = ObjectScene(record);
  kpObject* object = ACObject(record, scene);
  if (scene.PlaceObject(object, x, y) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpMOVEOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &xOperand, &yOperand);
}

int32_t kpMOVEOBJECTCommand::Execute(kpActivationRecord* record) {
  int32_t dx = 0;
  int32_t dy = 0;
  if (GetNumberParameters(record, &xOperand, &yOperand, &dx, &dy) != 0) return -2;
  kpScene& scene = ObjectScene(record);
  kpObject* object = ACObject(record, scene);
  if (scene.MoveObject(object, dx, dy) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpMORPHOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParsePicture(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpMORPHOBJECTCommand::Execute(kpActivationRecord* record) {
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
}

// ---- HIDE, SHOW, DESTROY -----------------------------------------------------------

int32_t kpHIDEOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  if (scene.HideObject(LiveACObject(record, scene)) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpSHOWOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  if (scene.ShowObject(ACObject(record, scene)) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpKILLOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  if (scene.KillObject(ACObject(record, scene)) == 1) EndSlice(record);
  return lineIndex + 1;
}

// ---- CONSTRUCT OBJECT --------------------------------------------------------------

int32_t kpNEWOBJECTCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseObjectType(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpNEWOBJECTCommand::Execute(kpActivationRecord* record) {
  int32_t type = 0;
  if (GetObjectTypeParameter(record, &operand, &type) != 0) return -2;
  kpScene* scene = kpScene::Of(record);
  const kpObject* object = scene != nullptr ? scene->NewObject(type) : nullptr;
  // Without an object the value names none (id 0), which every object
  // command refuses as a killed object.
  record->AC().Set(kpTypeObject, 0, object != nullptr ? object->GetId() : 0, 1);
  return lineIndex + 1;
}

// ---- Edges and picture ---------------------------------------------------------------

int32_t kpGETLEFTOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  record->AC().Set(kpTypeNumber, 0, scene.GetObjectLeft(LiveACObject(record, scene)), 1);
  return lineIndex + 1;
}

int32_t kpGETRIGHTOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  record->AC().Set(kpTypeNumber, 0, scene.GetObjectRight(LiveACObject(record, scene)), 1);
  return lineIndex + 1;
}

int32_t kpGETTOPOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  record->AC().Set(kpTypeNumber, 0, scene.GetObjectTop(LiveACObject(record, scene)), 1);
  return lineIndex + 1;
}

int32_t kpGETBOTTOMOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  record->AC().Set(kpTypeNumber, 0, scene.GetObjectBottom(LiveACObject(record, scene)), 1);
  return lineIndex + 1;
}

int32_t kpGETPICTUREOBJECTCommand::Execute(kpActivationRecord* record) {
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
}

// ---- Stacking order, imprint ---------------------------------------------------------

int32_t kpBRINGOBJECTFRONTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  if (scene.BringObjectToFront(LiveACObject(record, scene)) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpSENDOBJECTBACKCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  if (scene.SendObjectToBack(LiveACObject(record, scene)) == 1) EndSlice(record);
  return lineIndex + 1;
}

int32_t kpIMPRINTOBJECTCommand::Execute(kpActivationRecord* record) {
  kpScene& scene = ObjectScene(record);
  scene.ImprintObject(LiveACObject(record, scene));
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Object, kpCOMPAREOBJECTCommand)
KP_COMMAND_MAKER(Object, kpTOUCHINGOBJECTCommand)
KP_COMMAND_MAKER(Object, kpPLACEOBJECTCommand)
KP_COMMAND_MAKER(Object, kpMOVEOBJECTCommand)
KP_COMMAND_MAKER(Object, kpMORPHOBJECTCommand)
KP_COMMAND_MAKER(Object, kpHIDEOBJECTCommand)
KP_COMMAND_MAKER(Object, kpSHOWOBJECTCommand)
KP_COMMAND_MAKER(Object, kpKILLOBJECTCommand)
KP_COMMAND_MAKER(Object, kpNEWOBJECTCommand)
KP_COMMAND_MAKER(Object, kpGETLEFTOBJECTCommand)
KP_COMMAND_MAKER(Object, kpGETRIGHTOBJECTCommand)
KP_COMMAND_MAKER(Object, kpGETTOPOBJECTCommand)
KP_COMMAND_MAKER(Object, kpGETBOTTOMOBJECTCommand)
KP_COMMAND_MAKER(Object, kpGETPICTUREOBJECTCommand)
KP_COMMAND_MAKER(Object, kpBRINGOBJECTFRONTCommand)
KP_COMMAND_MAKER(Object, kpSENDOBJECTBACKCommand)
KP_COMMAND_MAKER(Object, kpIMPRINTOBJECTCommand)
