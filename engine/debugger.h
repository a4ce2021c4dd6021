// The debugger's addressing of a paused program (kpRunTime's debugger
// operations, engine/debugger*.cpp): processes by their position in the
// process list (from 0), task calls by depth (0 the innermost call), boxes by
// index in the local boxes of a call or in the global boxes, and data
// locations by six words.
#pragma once

#include <cstdint>

// Where a data location points.
enum kpDataKind : int32_t {
  kpKindLocalBox = 1,         // a local box (box index) of the call
  kpKindGlobalBox = 0,        // a global box (box index); a call must be named all the same
  kpKindAC = -1,              // the call's AC
  kpKindGaggleRegister = -2,  // the call's gaggle register: a number, 0 when empty
  kpKindLoopRegister = -3,    // the top count of the call's loop stack: a number, 0 when empty
  kpKindGaggleItem = -4,      // item (from 0) of a gaggle by number; no call needed
};

// A data location: process, depth, kind, box index, gaggle number, item index.
struct kpDataLocation {
  int32_t process = 0;
  int32_t depth = 0;
  int32_t kind = 0;
  int32_t box = 0;
  int32_t gaggle = 0;
  int32_t item = 0;
};

// One gaggle item for the debugger: the type code, and the display text
// copied whole into the caller's buffer (cut as kpCopyWholeText does).
struct kpDebugTypeText {
  int32_t type = 0;
  char* text = nullptr;
};

// The debugger's information record: six text buffers given by the caller,
// large enough for the names (copied whole, with their terminating zero), and
// the object's left and top edges. A null buffer is left alone.
struct kpObjectInfo {
  char* type_name = nullptr;
  char* click_task = nullptr;
  char* click_process = nullptr;
  char* ctrl_click_task = nullptr;
  char* ctrl_click_process = nullptr;
  int32_t left = 0;
  int32_t top = 0;
  char* picture = nullptr;
};
