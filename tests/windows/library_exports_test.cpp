// npkp32.dll's exports as Windows sees them: every row of the export table by
// its stored name and by its ordinal, nothing else, and the standard call.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/exports/export_table.h"
#include "host/plugin/npapi.h"
#include "host/npkp32.h"
#include "tests/support/dl/library.h"

namespace {

class LibraryExports : public ::testing::Test {
 protected:
  HMODULE Module() const {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, library_.path().c_str(), &module);
    return module;
  }
  FARPROC ByName(const std::string& name) const { return ::GetProcAddress(Module(), name.c_str()); }
  FARPROC ByOrdinal(int32_t ordinal) const {
    return ::GetProcAddress(Module(), reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(ordinal)));
  }

  kptest::Library library_;
};

TEST_F(LibraryExports, EveryRowByItsStoredNameAndByItsOrdinalIsTheSameFunction) {
  ASSERT_NE(Module(), nullptr);
  for (const kpExportRow& row : ExportTable()) {
    const FARPROC by_name = ByName(std::string(row.stored_name));
    EXPECT_NE(by_name, nullptr) << row.stored_name;
    EXPECT_EQ(ByOrdinal(row.ordinal), by_name) << row.stored_name << " at " << row.ordinal;
  }
  EXPECT_EQ(ByOrdinal(0), nullptr);
  EXPECT_EQ(ByOrdinal(static_cast<int32_t>(ExportTable().size()) + 1), nullptr);
}

TEST_F(LibraryExports, OnlyTheStoredNamesAreExported) {
  // The plain names of the decorated exports are not found.
  for (const kpExportRow& row : ExportTable()) {
    if (row.stored_name == row.name) continue;
    EXPECT_EQ(ByName(std::string(row.name)), nullptr) << row.name;
  }
  // The export directory of the loaded image: one name per function, each at
  // its row's ordinal, and no function without a row.
  const auto* base = reinterpret_cast<const unsigned char*>(Module());
  ASSERT_NE(base, nullptr);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(entry.VirtualAddress, 0u);
  const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(base + directory->Name)), "npkp32.dll");
  EXPECT_EQ(directory->Base, 1u);
  EXPECT_EQ(directory->NumberOfFunctions, ExportTable().size());
  ASSERT_EQ(directory->NumberOfNames, ExportTable().size());
  const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(base + directory->AddressOfNameOrdinals);
  std::map<std::string, int32_t> found;
  for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
    found[reinterpret_cast<const char*>(base + names[i])] = static_cast<int32_t>(ordinals[i] + directory->Base);
  }
  std::map<std::string, int32_t> expected;
  for (const kpExportRow& row : ExportTable()) expected[std::string(row.stored_name)] = row.ordinal;
  EXPECT_EQ(found, expected);
}

// The bytes of arguments a function removes from the stack itself when
// called with `count` zero words: 4 per argument for the standard call, 0
// for the C convention.
int32_t BytesRemovedByCallee(FARPROC function, int32_t count) {
  uintptr_t before = 0;
  uintptr_t after = 0;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "movl %[count], %%ecx\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl $0\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "movl %%esp, %[before]\n\t"
      "call *%[function]\n\t"
      "movl %%esp, %[after]\n\t"
      "movl %%esi, %%esp\n\t"
      : [before] "=m"(before), [after] "=m"(after)
      : [function] "r"(function), [count] "r"(count)
      : "eax", "ecx", "edx", "esi", "memory", "cc");
  return static_cast<int32_t>(after - before);
}

TEST_F(LibraryExports, ExportsRemoveTheirOwnArguments) {
  // Exports that are safe to call with zero arguments and no run time: each
  // must take its own arguments off the stack.
  for (const char* name :
       {"NP_GetEntryPoints", "rt_DrawCircle", "rt_GetCurrentProcessID", "rt_GetBoxType", "rt_Perform", "rt_CopyData"}) {
    const kpExportRow* row = FindExport(name);
    ASSERT_NE(row, nullptr) << name;
    const FARPROC function = ByName(std::string(row->stored_name));
    ASSERT_NE(function, nullptr) << name;
    EXPECT_EQ(BytesRemovedByCallee(function, row->argument_count), 4 * row->argument_count) << name;
  }
}

TEST_F(LibraryExports, EntryPointsCheckTheTableSizesOfThirtyTwoBits) {
  static_assert(kNpPluginFuncsMinSize == 52 && kNpNetscapeFuncsMinSize == 68);
  auto* get_entry_points = library_.As<decltype(NP_GetEntryPoints)>("NP_GetEntryPoints");
  auto* initialize = library_.As<decltype(NP_Initialize)>("NP_Initialize");
  auto* shutdown = library_.As<decltype(NP_Shutdown)>("NP_Shutdown");
  ASSERT_NE(get_entry_points, nullptr);
  ASSERT_NE(initialize, nullptr);
  ASSERT_NE(shutdown, nullptr);

  NPPluginFuncs plugin{};
  plugin.size = 51;
  EXPECT_EQ(get_entry_points(&plugin), NPERR_INVALID_FUNCTABLE_ERROR);
  EXPECT_EQ(plugin.newp, nullptr);
  plugin.size = 52;
  EXPECT_EQ(get_entry_points(&plugin), NPERR_NO_ERROR);
  EXPECT_NE(plugin.newp, nullptr);
  EXPECT_EQ(plugin.version, 9);

  NPNetscapeFuncs browser{};
  browser.size = 67;
  EXPECT_EQ(initialize(&browser), NPERR_INVALID_FUNCTABLE_ERROR);
  browser.size = 68;
  browser.version = 1 << 8;
  EXPECT_EQ(initialize(&browser), NPERR_INCOMPATIBLE_VERSION_ERROR);
  browser.version = 0;
  EXPECT_EQ(initialize(&browser), NPERR_NO_ERROR);
  EXPECT_EQ(shutdown(), NPERR_NO_ERROR);
}

}  // namespace
