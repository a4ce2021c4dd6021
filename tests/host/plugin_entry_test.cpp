// The plug-in's entry points and instance functions, called as a browser calls them.
#include "host/plugin/plugin_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/plugin/npapi.h"

namespace {

// A table whose every pointer field holds a recognisable non-null value, so
// that a field the plug-in wrote (or left alone) can be told.
template <class Table>
Table Poisoned(uint16_t size) {
  Table table;
  // Fills the padding too, so that whole tables can be compared byte by byte. The size set next is
  // only what the table claims; the object itself is always complete, so a test may claim less
  // without risking memory.
  std::memset(&table, 0xA5, sizeof(table));
  table.size = size;
  table.version = 0x5A5A;
  return table;
}

template <class Table>
bool SameBytes(const Table& a, const Table& b) {
  return std::memcmp(&a, &b, sizeof(Table)) == 0;
}

class EntryPoints : public ::testing::Test {
 protected:
  // The entry points keep pointers to tables that are locals of the tests, so each test ends with
  // a shutdown rather than leaving them for the next one.
  void TearDown() override { NP_Shutdown(); }
};

TEST_F(EntryPoints, TableSizesMatchTheLayoutOfTheFields) {
  // The two 16-bit fields, padded to a pointer, then 12 (plug-in) or 16
  // (browser) pointers: 52 and 68 bytes with 4-byte pointers, 104 and 136
  // with 8-byte ones.
  const size_t head = sizeof(void*) == 4 ? 4 : 8;
  EXPECT_EQ(kNpPluginFuncsMinSize, head + 12 * sizeof(void*));
  EXPECT_EQ(kNpNetscapeFuncsMinSize, head + 16 * sizeof(void*));
  if (sizeof(void*) == 8) {
    EXPECT_EQ(kNpPluginFuncsMinSize, 104u);
    EXPECT_EQ(kNpNetscapeFuncsMinSize, 136u);
  }
}

TEST_F(EntryPoints, GetEntryPointsRefusesAShortTableAndFillsNothing) {
  EXPECT_EQ(NP_GetEntryPoints(nullptr), NPERR_INVALID_FUNCTABLE_ERROR);
  // The second size is one byte below the minimum, 103 with 8-byte pointers. The braces refuse a
  // narrowing conversion, so the minimum has to be a compile-time constant that fits in 16 bits.
  for (const uint16_t size : {uint16_t{0}, uint16_t{kNpPluginFuncsMinSize - 1}}) {
    NPPluginFuncs table = Poisoned<NPPluginFuncs>(size);
    const NPPluginFuncs before = table;
    EXPECT_EQ(NP_GetEntryPoints(&table), NPERR_INVALID_FUNCTABLE_ERROR) << size;
    EXPECT_TRUE(SameBytes(table, before)) << size;
    // Unlike the browser's table in NP_Initialize, a refused plug-in table is not remembered.
    EXPECT_EQ(RememberedPluginFunctions(), nullptr);
  }
}

TEST_F(EntryPoints, GetEntryPointsFillsTheInstanceFunctions) {
  // Runs the smallest accepted size and the full one, which must give the same result.
  for (const uint16_t size : {uint16_t{kNpPluginFuncsMinSize}, uint16_t{sizeof(NPPluginFuncs)}}) {
    NPPluginFuncs table = Poisoned<NPPluginFuncs>(size);
    const NPPluginFuncs before = table;
    ASSERT_EQ(NP_GetEntryPoints(&table), NPERR_NO_ERROR);
    EXPECT_EQ(table.size, size);
    EXPECT_EQ(table.version, 9);
    EXPECT_EQ(table.newp, &NPP_New);
    EXPECT_EQ(table.destroy, &NPP_Destroy);
    EXPECT_EQ(table.setwindow, &NPP_SetWindow);
    EXPECT_EQ(table.newstream, &NPP_NewStream);
    EXPECT_EQ(table.destroystream, &NPP_DestroyStream);
    EXPECT_EQ(table.asfile, &NPP_StreamAsFile);
    EXPECT_EQ(table.writeready, &NPP_WriteReady);
    EXPECT_EQ(table.write, &NPP_Write);
    EXPECT_EQ(table.print, &NPP_Print);
    // The poison is not null, so a null here proves that the plug-in wrote the field.
    EXPECT_EQ(table.event, nullptr);
    // Entries the plug-in has no business with stay as the browser left them.
    EXPECT_EQ(table.urlnotify, before.urlnotify);
    EXPECT_EQ(table.javaClass, before.javaClass);
    // This field lies beyond the twelve pointers of the minimum size, so writing it could overrun
    // a table of just that length.
    EXPECT_EQ(table.getvalue, before.getvalue);
    // The address is kept, not a copy, so the table must live until the shutdown below; here it
    // goes away at the end of each turn.
    EXPECT_EQ(RememberedPluginFunctions(), &table);
    NP_Shutdown();
  }
}

TEST_F(EntryPoints, InitializeChecksTheBrowserTable) {
  struct Case {
    const char* what;
    uint16_t size;
    uint16_t version;
    NPError result;
  };
  // The high byte of the version is the major number and the low byte the minor: 19 is 0.19 and
  // 0x0109 is 1.9. The row that is both too new and too short expects the version error, so the
  // version has to be checked before the size.
  const Case cases[] = {
      {"complete, version 0.19", uint16_t{sizeof(NPNetscapeFuncs)}, 19, NPERR_NO_ERROR},
      {"just long enough", uint16_t{kNpNetscapeFuncsMinSize}, 0, NPERR_NO_ERROR},
      {"major version 1", uint16_t{sizeof(NPNetscapeFuncs)}, 0x0100, NPERR_INCOMPATIBLE_VERSION_ERROR},
      {"major version 1 and short", 10, 0x0109, NPERR_INCOMPATIBLE_VERSION_ERROR},
      {"one byte short", uint16_t{kNpNetscapeFuncsMinSize - 1}, 19, NPERR_INVALID_FUNCTABLE_ERROR},
  };
  for (const Case& c : cases) {
    NPPluginFuncs plugin = Poisoned<NPPluginFuncs>(sizeof(NPPluginFuncs));
    // Must come before NP_Initialize, which on success clears javaClass in the plug-in table
    // remembered here.
    ASSERT_EQ(NP_GetEntryPoints(&plugin), NPERR_NO_ERROR);
    const void* java_before = plugin.javaClass;
    NPNetscapeFuncs browser = Poisoned<NPNetscapeFuncs>(c.size);
    browser.version = c.version;
    EXPECT_EQ(NP_Initialize(&browser), c.result) << c.what;
    // The table is remembered before it is checked.
    EXPECT_EQ(RememberedBrowserFunctions(), &browser) << c.what;
    if (c.result == NPERR_NO_ERROR) {
      EXPECT_EQ(plugin.javaClass, nullptr) << c.what;
    } else {
      EXPECT_EQ(plugin.javaClass, java_before) << c.what;
    }
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
    EXPECT_EQ(RememberedBrowserFunctions(), nullptr) << c.what;
  }
  // A null table is an error and leaves nothing remembered.
  EXPECT_EQ(NP_Initialize(nullptr), NPERR_INVALID_FUNCTABLE_ERROR);
  EXPECT_EQ(RememberedBrowserFunctions(), nullptr);
}

TEST_F(EntryPoints, InstanceFunctionsRefuseAMissingInstance) {
  char mime[] = "application/x-zip";
  EXPECT_EQ(NPP_New(mime, nullptr, NP_EMBED, 0, nullptr, nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
  EXPECT_EQ(NPP_Destroy(nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
  NPWindow window{};
  EXPECT_EQ(NPP_SetWindow(nullptr, &window), NPERR_INVALID_INSTANCE_ERROR);
  uint16_t stype = NP_NORMAL;
  EXPECT_EQ(NPP_NewStream(nullptr, mime, nullptr, 0, &stype), NPERR_INVALID_INSTANCE_ERROR);
  // A refused stream leaves the caller's stream type untouched.
  EXPECT_EQ(stype, NP_NORMAL);
  NPP_StreamAsFile(nullptr, nullptr, "/nowhere.kpz");  // nothing to do, nothing to crash

  // An instance whose record is missing.
  NPP_t bare{};
  // With an instance but no record the answers differ: setting a window is a general error, while
  // destroying still succeeds.
  EXPECT_EQ(NPP_SetWindow(&bare, &window), NPERR_GENERIC_ERROR);
  EXPECT_EQ(NPP_Destroy(&bare, nullptr), NPERR_NO_ERROR);
  NPP_StreamAsFile(&bare, nullptr, "/nowhere.kpz");
}

TEST_F(EntryPoints, StreamFunctionsTakeEverything) {
  NPP_t bare{};
  EXPECT_EQ(NPP_WriteReady(&bare, nullptr), 0x0FFFFFFF);
  char data[64] = {};
  // The last length is far larger than the 64-byte buffer, so the call must report everything as
  // taken without reading the data. It also exceeds the amount NPP_WriteReady offers, which
  // NPP_Write therefore does not enforce.
  for (const int32_t length : {0, 1, 64, 1 << 30}) {
    EXPECT_EQ(NPP_Write(&bare, nullptr, 0, length, data), length);
  }
  EXPECT_EQ(NPP_DestroyStream(&bare, nullptr, NPRES_NETWORK_ERR), NPERR_NO_ERROR);
  EXPECT_EQ(NPP_Initialize(), NPERR_NO_ERROR);
  EXPECT_EQ(NPP_GetJavaClass(), nullptr);
}

TEST_F(EntryPoints, NewStreamAlwaysAsksForAFile) {
  NPP_t instance{};
  const char* types[] = {"application/x-zip", "text/html", "", "application/octet-stream"};
  for (const char* type : types) {
    // The function takes a writable string, so each literal is copied first.
    std::string mime = type;
    // Set afresh on every turn, so that NP_ASFILE below must come from this call and not the one
    // before.
    uint16_t stype = NP_NORMAL;
    EXPECT_EQ(NPP_NewStream(&instance, mime.data(), nullptr, 1, &stype), NPERR_NO_ERROR) << type;
    EXPECT_EQ(stype, NP_ASFILE) << type;
  }
  // Both the type and the place for the answer may be null; the call still succeeds and must not
  // write through the missing pointer.
  EXPECT_EQ(NPP_NewStream(&instance, nullptr, nullptr, 0, nullptr), NPERR_NO_ERROR);
}

}  // namespace
