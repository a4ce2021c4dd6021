// The current window system and the backends known by name.
#include "platform/windows_system.h"

#include <map>
#include <utility>

#include "platform/headless/headless_system.h"

namespace platform {
namespace {

std::unique_ptr<WindowSystem>& Current() {
  static std::unique_ptr<WindowSystem> current;
  return current;
}

std::map<std::string, WindowSystemFactory, std::less<>>& Factories() {
  static std::map<std::string, WindowSystemFactory, std::less<>> factories{
      {"headless", [] { return std::unique_ptr<WindowSystem>(new headless::HeadlessWindowSystem()); }}};
  return factories;
}

}  // namespace

WindowSystem& CurrentWindowSystem() {
  std::unique_ptr<WindowSystem>& current = Current();
  if (!current) current = std::make_unique<headless::HeadlessWindowSystem>();
  return *current;
}

void SetWindowSystem(std::unique_ptr<WindowSystem> system) {
  // A system going away drops its windows without calling their handlers.
  Current() = std::move(system);
}

void RegisterWindowSystem(std::string name, WindowSystemFactory factory) {
  if (factory) Factories()[std::move(name)] = std::move(factory);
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
