// The input script of --input: input events at given ticks, one a line.
//
//   TICK click X,Y            a left click at (X, Y) of the playground window's client area;
//                             it reaches what a mouse click there reaches (the playground,
//                             or a window that stands over it)
//   TICK ctrl-click X,Y       the same with the control key held
//   TICK right-click X,Y      a right click (ctrl-right-click with control)
//   TICK key NAME             a key press where the focus is: [shift-][ctrl-]KEY (key_names.h)
//   TICK type TEXT            TEXT typed into the conversation window's input line (which
//                             takes the focus): everything after the one blank behind "type"
//   TICK play | stop | ok     a click at the middle of the Play, the Stop or the error
//                             window's OK button
//
// The focus is on the playground window at the start and after a click on
// it, and on the input line after "type" and while the program waits for a
// line. TICK is the number of ticks run before the event (0: before the first);
// the ticks of the script never go down. Blank lines and lines whose first
// non-blank character is '#' are skipped. The file is UTF-8; typed text is
// turned into the system's code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelpie/key_names.h"

namespace kelpie {

struct InputEvent {
  enum class Kind { kClick, kKey, kType, kPlay, kStop, kOk };

  int64_t tick = 0;
  Kind kind = Kind::kClick;
  int32_t line = 0;  // the script's line, from 1
  // kClick
  int32_t x = 0;
  int32_t y = 0;
  bool right = false;
  bool ctrl = false;
  // kKey
  KeyStroke key;
  // kType: code page 1252 bytes
  std::string text;
};

struct ParsedScript {
  bool ok = false;
  std::vector<InputEvent> events;  // in script order
  std::string error;               // "line N: ..." when refused
};

ParsedScript ParseInputScript(std::string_view text);

}  // namespace kelpie
