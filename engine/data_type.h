// kpDataType: the type codes of a value cell (kpData). The type word of a cell
// is a plain 32-bit number, so cells may carry codes outside this list (the
// activation record marks a by-value parameter binding with kpTypeNoBinding);
// every operation of kpData treats an unlisted code like the empty type.
#pragma once

#include <cstdint>

enum kpDataType : int32_t {
  kpTypeNoBinding = -1,  // a by-value parameter binding (no box to copy back to)
  kpTypeEmpty = 0,       // "Unknown": a new cell, an empty box or AC
  kpTypeString = 1,      // index: handle in the run time's string table
  kpTypePicture = 2,     // index: position in the scene's picture list
  kpTypeSound = 3,       // index: handle in the sound manager's table (0 = none)
  kpTypeBox = 4,         // index: box index; scope 0 global, else local
  kpTypeNumber = 5,      // number: the signed 32-bit number
  kpTypeNumberPair = 6,  // reserved, never built
  kpTypeBoolOp = 7,      // reserved, never built
  kpTypeBoolean = 8,     // number: 0 false, anything else true
  kpTypeMarker = 9,      // number: the marker's item index in its task
  kpTypeTask = 10,       // index: the task's index in the run time's task table
  kpTypeObject = 11,     // number: the live object's id (the scene maps ids to objects)
  kpTypeObjectType = 12, // index: position in the scene's object-type list
  kpTypeGaggle = 13,     // index: the gaggle's number in the gaggle table (0 = none)
};
