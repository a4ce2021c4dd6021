/*
 * Registers the built-in command families with the class registry and supplies the parts a run
 * time is built from, here the function that makes its scene.
 */
#include "host/system_parts.h"

#include <memory>

#include "engine/class_registry.h"
#include "playground/scene.h"

// Declares the family's registration function and calls it.
#define KP_COMMAND_FAMILY(function)       \
  {                                       \
    void function(kpClassRegistry&);      \
    function(registry);                   \
  }

// The macro declares each function inside its own block, so a new family needs just one line here
// and no header.
void kpRegisterSystemCommands(kpClassRegistry& registry) {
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

kpRunTimeParts kpSystemParts() {
  // The comma expression turns the void call into a value for a static, so registration runs once
  // however often parts are requested.
  static const bool registered = (kpRegisterSystemCommands(kpClassRegistry::Instance()), true);
  (void)registered;
  kpRunTimeParts parts;
  parts.make_scene = [] { return std::make_unique<kpScene>(); };
  return parts;
}
