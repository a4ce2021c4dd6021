// One play of a content file in a desktop window (the GTK view): real time
// for the timers and the program's clocks, the SDL sound backend, message
// boxes as dialogs, and the window's own events until it is closed.
#pragma once

#include <cstdio>
#include <string>

#include "apps/kelpie/session.h"

namespace kelpie {

class WindowSession : public Session {
 public:
  WindowSession(const PlayerOptions& options, std::FILE* out, std::FILE* err);
  ~WindowSession() override;

 private:
  bool Prepare() override;
  std::string WindowCaption() const override { return ContentName(); }
  // Runs the window's events until the window is closed (as a browser
  // closes the page), a stop signal comes or stdout can't be written.
  void Play() override;
};

}  // namespace kelpie
