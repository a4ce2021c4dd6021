// The X server the desktop-view run of the window tests shows its windows on.
#pragma once

#include "tests/gui/x_display.h"

namespace kptest::gui {

XDisplay& EnvironmentDisplay();

}  // namespace kptest::gui
