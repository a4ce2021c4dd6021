// The headless view: shows nothing and leaves the window model's time to the
// virtual clock, so that tests and the headless player run deterministically.
// It registers itself as the window system "headless", the default one.
#pragma once

#include "platform/window_model/window_view.h"

namespace platform::headless {

class HeadlessView : public WindowView {
 public:
  std::string_view Name() const override { return "headless"; }
  bool RunsRealTime() const override { return false; }
};

}  // namespace platform::headless
