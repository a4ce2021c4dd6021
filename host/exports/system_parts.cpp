/*
 * Expands the command table twice, first to declare a maker per row, then to register each one,
 * and supplies a run time's scene factory and diagnostics.
 */
#include "host/exports/system_parts.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_ids.h"
#include "host/windows/error_window_hosts.h"
#include "playground/scene.h"

// The makers of the table's classes, defined in their families' files (KP_COMMAND_MAKER).
#define KP_COMMAND_ROW(id, name, ClassName, family, flags) std::unique_ptr<kpCommand> kpMake##ClassName();
#include "engine/command_table.def"
#undef KP_COMMAND_ROW

void kpRegisterSystemCommands(kpClassRegistry& registry) {
#define KP_COMMAND_ROW(id, name, ClassName, family, flags) registry.Register(#ClassName, &kpMake##ClassName, flags);
#include "engine/command_table.def"
#undef KP_COMMAND_ROW
}

kpRunTimeParts kpSystemParts() {
  // The static's initializer registers the commands on the first call only; later calls just build
  // new parts.
  static const bool registered = (kpRegisterSystemCommands(kpClassRegistry::Instance()), true);
  (void)registered;
  kpRunTimeParts parts;
  // A factory rather than a scene: each call makes a new one.
  parts.make_scene = [] { return std::make_unique<kpScene>(); };
  parts.diagnostics = std::make_shared<kpHostDiagnostics>();
  return parts;
}
