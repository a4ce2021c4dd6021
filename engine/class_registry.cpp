/*
 * Keeps creatable command classes in a map by name, filled with the base classes before the shared
 * registry is first handed out.
 */
#include "engine/class_registry.h"

#include "engine/command.h"

kpClassRegistry& kpClassRegistry::Instance() {
  static kpClassRegistry registry;
  static const bool filled = (kpRegisterCommandBases(registry), true);
  (void)filled;
  return registry;
}

bool kpClassRegistry::Register(std::string_view name, kpCommandCreator create, uint32_t flags) {
  if (name.empty() || create == nullptr || classes_.find(name) != classes_.end()) return false;
  auto entry = std::make_unique<kpCommandClass>();
  entry->name = std::string(name);
  entry->create = create;
  entry->flags = flags;
  // The map owns each entry through a pointer, so what Find returned stays valid as more classes
  // are registered.
  classes_.emplace(entry->name, std::move(entry));
  return true;
}

const kpCommandClass* kpClassRegistry::Find(std::string_view name) const {
  auto found = classes_.find(name);
  return found != classes_.end() ? found->second.get() : nullptr;
}
