// The command base and the family bases: the engine's own classes, in the
// process-wide class registry from its first use.
#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_families.h"

void kpRegisterCommandBases(kpClassRegistry& registry) {
  registry.Register<kpCommand>();
  registry.Register<kpBoolCommand>();
  registry.Register<kpCOMPARECommand>();
  registry.Register<kpNUMBERCommand>();
  registry.Register<kpSTRINGCommand>();
  registry.Register<kpBRANCHCommand>();
  registry.Register<kpFILECommand>();
  registry.Register<kpGaggleCommand>();
  registry.Register<kpObjectCommand>();
  registry.Register<kpPLAYGROUNDCommand>();
  registry.Register<kpSOUNDCommand>();
  registry.Register<kpCONVERSATIONCommand>();
}
