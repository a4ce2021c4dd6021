#include "platform/headless/headless_view.h"

#include <memory>

#include "platform/window_model/window_model.h"
#include "platform/windows_system.h"

namespace platform::headless {
namespace {

// Registered when the platform library is loaded; the default window system.
struct Registrar {
  Registrar() {
    RegisterWindowSystem(
        "headless", [] { return std::make_unique<WindowModel>(std::make_unique<HeadlessView>()); },
        WindowSystemRole::kDefault);
  }
} registrar;

}  // namespace
}  // namespace platform::headless
