// The current window system and the backends known by name.
#include "platform/windows_system.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {
namespace {

std::unique_ptr<WindowSystem>& Current() {
  static std::unique_ptr<WindowSystem> current;
  return current;
}

std::map<std::string, WindowSystemFactory, std::less<>>& Factories() {
  static std::map<std::string, WindowSystemFactory, std::less<>> factories;
  return factories;
}

std::string& DefaultName() {
  static std::string name;
  return name;
}

}  // namespace

WindowSystem& CurrentWindowSystem() {
  std::unique_ptr<WindowSystem>& current = Current();
  if (!current) {
    auto it = Factories().find(DefaultName());
    if (it != Factories().end()) current = it->second();
    if (!current) {
      // Nothing can be done without windows: a build without a default backend is broken.
      std::fputs("platform: no default window system is registered\n", stderr);
      std::abort();
    }
  }
  return *current;
}

void SetWindowSystem(std::unique_ptr<WindowSystem> system) {
  // A system going away drops its windows without calling their handlers.
  Current() = std::move(system);
}

void RegisterWindowSystem(std::string name, WindowSystemFactory factory, WindowSystemRole role) {
  if (!factory) return;
  if (role == WindowSystemRole::kDefault) DefaultName() = name;
  Factories()[std::move(name)] = std::move(factory);
}

bool SelectWindowSystem(std::string_view name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return false;
  std::unique_ptr<WindowSystem> system = it->second();
  if (!system) return false;
  SetWindowSystem(std::move(system));
  return true;
}

}  // namespace platform
