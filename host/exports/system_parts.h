// The composition of the whole system: the layer that knows every part gives
// the engine what lies above it. Every run time of the library (and of the
// tests that run the system) is made with these parts.
#pragma once

#include "engine/run_time.h"

class kpClassRegistry;

// Registers the command classes of every family in the process-wide class
// registry (once), and gives the parts of a run time: the playground's scene.
kpRunTimeParts kpSystemParts();

// Registers the class of every row of the command table
// (engine/command_table.def), with the row's flags, in a registry.
void kpRegisterSystemCommands(kpClassRegistry& registry);
