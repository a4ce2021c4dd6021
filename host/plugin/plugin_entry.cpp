/*
 * Connects the browser's NPAPI calls to one kpPluginInstance per embedded program.
 * NP_GetEntryPoints fills the browser's table with the NPP functions defined below, and
 * NP_Initialize checks the table the browser offers in return. NPP_New stores a record in
 * instance->pdata, the calls that need it fetch it through RecordOf, and NPP_Destroy deletes it
 * and clears the pointer. The record's attribute, window, file and tear-down work runs inside
 * kpGuardExport.
 */
#include "host/plugin/plugin_entry.h"

#include <new>

#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/plugin/plugin_instance.h"

namespace {

// The sizes the entry points check, as every 32-bit browser lays the tables out.
static_assert(sizeof(void*) != 4 || kNpPluginFuncsMinSize == 52, "the plug-in table reaches javaClass at 52 bytes");
static_assert(sizeof(void*) != 4 || kNpNetscapeFuncsMinSize == 68,
              "the browser table reaches posturlnotify at 68 bytes");
// This measures the whole struct, so a field added after posturlnotify stops a 32-bit build.
static_assert(sizeof(void*) != 4 || sizeof(NPNetscapeFuncs) == 68, "the browser table ends at posturlnotify");

// Both point at the caller's own tables, not at copies, so they must not be used once NP_Shutdown
// has cleared them.
NPPluginFuncs* g_plugin_functions = nullptr;
NPNetscapeFuncs* g_browser_functions = nullptr;

// Reads through instance, so callers test it for null first. The result is null once NPP_Destroy
// has run.
kpPluginInstance* RecordOf(NPP instance) { return static_cast<kpPluginInstance*>(instance->pdata); }

}  // namespace

const NPPluginFuncs* RememberedPluginFunctions() { return g_plugin_functions; }
const NPNetscapeFuncs* RememberedBrowserFunctions() { return g_browser_functions; }

KP_EXPORT NPError KP_CALLCONV NP_GetEntryPoints(NPPluginFuncs* plugin_funcs) {
  return kpGuardExport(NPError{NPERR_GENERIC_ERROR}, [&]() -> NPError {
    // The caller sets size beforehand. With 32-bit pointers a table of 48 bytes is refused before
    // a single field is written.
    if (plugin_funcs == nullptr || plugin_funcs->size < kNpPluginFuncsMinSize) return NPERR_INVALID_FUNCTABLE_ERROR;
    plugin_funcs->version = kPluginTableVersion;
    plugin_funcs->newp = NPP_New;
    plugin_funcs->destroy = NPP_Destroy;
    plugin_funcs->setwindow = NPP_SetWindow;
    plugin_funcs->newstream = NPP_NewStream;
    plugin_funcs->destroystream = NPP_DestroyStream;
    plugin_funcs->asfile = NPP_StreamAsFile;
    plugin_funcs->writeready = NPP_WriteReady;
    plugin_funcs->write = NPP_Write;
    plugin_funcs->print = NPP_Print;
    // No event handler is offered; the slot is cleared so that the browser finds no stale pointer
    // there.
    plugin_funcs->event = nullptr;
    g_plugin_functions = plugin_funcs;
    return NPERR_NO_ERROR;
  });
}

KP_EXPORT NPError KP_CALLCONV NP_Initialize(NPNetscapeFuncs* browser_funcs) {
  return kpGuardExport(NPError{NPERR_GENERIC_ERROR}, [&]() -> NPError {
    if (browser_funcs == nullptr) return NPERR_INVALID_FUNCTABLE_ERROR;
    g_browser_functions = browser_funcs;
    // The high byte is the major version: 0x0013 gives 0 and passes, 0x0100 gives 1 and is
    // refused.
    if ((browser_funcs->version >> 8) != 0) return NPERR_INCOMPATIBLE_VERSION_ERROR;
    if (browser_funcs->size < kNpNetscapeFuncsMinSize) return NPERR_INVALID_FUNCTABLE_ERROR;
    // NP_GetEntryPoints does not set javaClass; it is filled here if that call has already
    // remembered a table.
    if (g_plugin_functions != nullptr) g_plugin_functions->javaClass = NPP_GetJavaClass();
    return NPP_Initialize();
  });
}

KP_EXPORT NPError KP_CALLCONV NP_Shutdown(void) {
  kpGuardExport([] { NPP_Shutdown(); });
  g_browser_functions = nullptr;
  // The browser may free its plug-in table after this; it is not written again.
  g_plugin_functions = nullptr;
  return NPERR_NO_ERROR;
}

NPError NPP_Initialize() { return NPERR_NO_ERROR; }

void NPP_Shutdown() {}

void* NPP_GetJavaClass() { return nullptr; }

NPError NPP_New(NPMIMEType, NPP instance, uint16_t mode, int16_t argc, char* argn[], char* argv[], NPSavedData*) {
  if (instance == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
  kpPluginInstance* record = new (std::nothrow) kpPluginInstance(mode);
  instance->pdata = record;
  if (record == nullptr) return NPERR_OUT_OF_MEMORY_ERROR;
  // Attributes come first because the package is built with the content name. A package that could
  // not be made does not change the result; StreamAsFile then does nothing.
  kpGuardExport([&] {
    record->ReadAttributes(argc, argn, argv);
    record->MakeContentPackage();
  });
  return NPERR_NO_ERROR;
}

NPError NPP_Destroy(NPP instance, NPSavedData**) {
  if (instance == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
  kpPluginInstance* record = RecordOf(instance);
  if (record == nullptr) return NPERR_NO_ERROR;
  kpGuardExport([&] { record->Destroy(); });
  delete record;
  instance->pdata = nullptr;
  return NPERR_NO_ERROR;
}

NPError NPP_SetWindow(NPP instance, NPWindow* window) {
  if (instance == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
  kpPluginInstance* record = RecordOf(instance);
  if (record == nullptr) return NPERR_GENERIC_ERROR;
  if (window == nullptr) return NPERR_NO_ERROR;
  // Starts as an error so that a guarded call that ends before the assignment is not reported as
  // success.
  NPError result = NPERR_GENERIC_ERROR;
  kpGuardExport([&] { result = record->SetWindow(static_cast<platform::WindowHandle>(window->window)); });
  return result;
}

NPError NPP_NewStream(NPP instance, NPMIMEType, NPStream*, NPBool, uint16_t* stype) {
  if (instance == nullptr) return NPERR_INVALID_INSTANCE_ERROR;
  // Asks the browser for the stream as a local file, which arrives through NPP_StreamAsFile.
  if (stype != nullptr) *stype = NP_ASFILE;
  return NPERR_NO_ERROR;
}

NPError NPP_DestroyStream(NPP, NPStream*, NPError) { return NPERR_NO_ERROR; }

void NPP_StreamAsFile(NPP instance, NPStream*, const char* fname) {
  if (instance == nullptr) return;
  kpPluginInstance* record = RecordOf(instance);
  if (record == nullptr) return;
  kpGuardExport([&] { record->StreamAsFile(fname); });
}

int32_t NPP_WriteReady(NPP, NPStream*) { return kWriteReadyAmount; }

// The bytes are dropped, but all are reported as consumed so that the stream goes on; the content
// is read from the file instead.
int32_t NPP_Write(NPP, NPStream*, int32_t, int32_t len, void*) { return len; }

void NPP_Print(NPP, NPPrint*) {}
