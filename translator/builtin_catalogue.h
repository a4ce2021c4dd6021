// The command catalogue of the built-in language 1, as constant data.
#pragma once

#include <cstdint>
#include <span>

inline constexpr float kBuiltinCatalogueVersion = 0.04f;
inline constexpr int32_t kBuiltinHighestCommandID = 101;

struct kpBuiltinCategory {
  const char* name;
  // Records of the second section; the first section's separators and top
  // groups follow from the names, as in a catalogue file.
  bool sub_category;
};

struct kpBuiltinCommand {
  int32_t id;
  const char* name;
  const char* what_it_does;
  const char* ac_is;
  const char* data_it_needs;
  const char* label1;
  const char* label2;
  const char* example;
  // Indices of the categories that list the command, ended by -1.
  int8_t categories[10];
};

std::span<const kpBuiltinCategory> BuiltinCategories();
std::span<const kpBuiltinCommand> BuiltinCommands();
