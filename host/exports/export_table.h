// The table of the library's exports (name, ordinal, argument count, the name
// the Windows build stores) as data of the project. The rows live
// in host/exports/export_table.def; the linker version script is written from the
// same rows, so only names of this table can be exported.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct kpExportRow {
  std::string_view name;
  int32_t ordinal;
  int32_t argument_count;
  std::string_view stored_name;
};

inline constexpr kpExportRow kExportTable[] = {
#define KP_EXPORT_ROW(name, ordinal, argument_count, stored_name) {#name, ordinal, argument_count, stored_name},
#include "host/exports/export_table.def"
#undef KP_EXPORT_ROW
};

inline constexpr std::span<const kpExportRow> ExportTable() { return kExportTable; }

// The row of an exported name, or null.
inline constexpr const kpExportRow* FindExport(std::string_view name) {
  for (const kpExportRow& row : kExportTable) {
    if (row.name == name) return &row;
  }
  return nullptr;
}
