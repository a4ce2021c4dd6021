// The one list of command families. Each family of command classes provides
// one function that registers its classes; add one KP_COMMAND_FAMILY line for
// it below. The command base and the family bases are registered here.
#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_families.h"

// Declares the family's registration function and calls it.
#define KP_COMMAND_FAMILY(function)       \
  {                                       \
    void function(kpClassRegistry&);      \
    function(registry);                   \
  }

void kpRegisterCommandClasses(kpClassRegistry& registry) {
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

  // One line per family, e.g. KP_COMMAND_FAMILY(kpRegisterNumberCommands)
  KP_COMMAND_FAMILY(kpRegisterBooleanCommands)
  KP_COMMAND_FAMILY(kpRegisterCompareCommands)
  KP_COMMAND_FAMILY(kpRegisterNumberCommands)
  KP_COMMAND_FAMILY(kpRegisterStringCommands)
  KP_COMMAND_FAMILY(kpRegisterJumpCommands)
  KP_COMMAND_FAMILY(kpRegisterLoopCommands)
  KP_COMMAND_FAMILY(kpRegisterTaskCommands)
  KP_COMMAND_FAMILY(kpRegisterMiscCommands)
  KP_COMMAND_FAMILY(kpRegisterGaggleCommands)
  KP_COMMAND_FAMILY(kpRegisterFileCommands)
  KP_COMMAND_FAMILY(kpRegisterPlaygroundCommands)
  KP_COMMAND_FAMILY(kpRegisterObjectCommands)
  KP_COMMAND_FAMILY(kpRegisterSoundCommands)
  KP_COMMAND_FAMILY(kpRegisterConversationCommands)
  KP_COMMAND_FAMILY(kpRegisterGoalCommands)
}
