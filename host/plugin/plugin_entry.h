// The plug-in's entry points (NP_GetEntryPoints, NP_Initialize, NP_Shutdown;
// exported) and the instance functions the browser calls through the table
// that NP_GetEntryPoints fills (not exported).
#pragma once

#include <cstdint>

#include "host/plugin/npapi.h"

// The version NP_GetEntryPoints writes into the plug-in table.
inline constexpr uint16_t kPluginTableVersion = 9;
// NPP_WriteReady's answer: any amount is taken.
inline constexpr int32_t kWriteReadyAmount = 0x0FFFFFFF;

// The tables remembered by the entry points (null when none).
const NPPluginFuncs* RememberedPluginFunctions();
const NPNetscapeFuncs* RememberedBrowserFunctions();

NPError NPP_Initialize();
void NPP_Shutdown();
void* NPP_GetJavaClass();
NPError NPP_New(NPMIMEType plugin_type, NPP instance, uint16_t mode, int16_t argc, char* argn[], char* argv[],
                NPSavedData* saved);
NPError NPP_Destroy(NPP instance, NPSavedData** save);
NPError NPP_SetWindow(NPP instance, NPWindow* window);
NPError NPP_NewStream(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable, uint16_t* stype);
NPError NPP_DestroyStream(NPP instance, NPStream* stream, NPError reason);
void NPP_StreamAsFile(NPP instance, NPStream* stream, const char* fname);
int32_t NPP_WriteReady(NPP instance, NPStream* stream);
int32_t NPP_Write(NPP instance, NPStream* stream, int32_t offset, int32_t len, void* buffer);
void NPP_Print(NPP instance, NPPrint* platform_print);
