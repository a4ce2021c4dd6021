/*
 * Selects the window system already in use again, by a copy of its name.
 */
#include "tests/support/fresh_window_model.h"

#include <string>

#include "platform/windows_system.h"

namespace kptest {

void InstallFreshWindowModel() {
  const std::string name(platform::CurrentWindowSystem().Name());
  platform::SelectWindowSystem(name);
}

}  // namespace kptest
