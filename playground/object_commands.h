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
// object: every command raises error 6 for it in the AC and error 7 for it in
// a box operand, also the commands that do not check a killed object.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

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
// that picture; an unknown name from a box raises error 17.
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

// Registers the seventeen classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterObjectCommands(kpClassRegistry& registry);
