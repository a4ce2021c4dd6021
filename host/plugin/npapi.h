/* The browser plug-in interface as libnpkp32.so uses it: the instance record,
 * the window record, the stream record, the plug-in's and the browser's
 * function tables, error codes, modes and stream types. Written for this
 * project; the browser side (the player) fills the browser table and calls the
 * three entry points, the plug-in fills its own table.
 *
 * The two tables begin with a 16-bit size (the bytes the caller provides) and
 * a 16-bit version (major version in the high byte). The plug-in accepts a
 * plug-in table that reaches at least to its Java-class entry and a browser
 * table that reaches at least to its post-URL-notify entry: on a 32-bit build
 * those are 52 and 68 bytes; kNpPluginFuncsMinSize / kNpNetscapeFuncsMinSize
 * below give the sizes of this layout on the build at hand.
 *
 * Compiles as C and as C++. */
#ifndef KELPIE_NPAPI_H
#define KELPIE_NPAPI_H

#include <stddef.h>
#include <stdint.h>

#include "host/npkp32.h" /* the exports' calling convention, KP_CALLCONV */

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t NPError;
typedef char* NPMIMEType;
typedef unsigned char NPBool;

/* Error codes. */
#define NPERR_NO_ERROR 0
#define NPERR_GENERIC_ERROR 1
#define NPERR_INVALID_INSTANCE_ERROR 2
#define NPERR_INVALID_FUNCTABLE_ERROR 3
#define NPERR_MODULE_LOAD_FAILED_ERROR 4
#define NPERR_OUT_OF_MEMORY_ERROR 5
#define NPERR_INVALID_PLUGIN_ERROR 6
#define NPERR_INVALID_PLUGIN_DIR_ERROR 7
#define NPERR_INCOMPATIBLE_VERSION_ERROR 8
#define NPERR_INVALID_PARAM 9
#define NPERR_INVALID_URL 10
#define NPERR_FILE_NOT_FOUND 11
#define NPERR_NO_DATA 12
#define NPERR_STREAM_NOT_SEEKABLE 13

/* Embed modes given to NPP_New. */
#define NP_EMBED 1
#define NP_FULL 2

/* Stream types NPP_NewStream may ask for. */
#define NP_NORMAL 1
#define NP_SEEK 2
#define NP_ASFILE 3
#define NP_ASFILEONLY 4

/* Reasons given to NPP_DestroyStream. */
#define NPRES_DONE 0
#define NPRES_NETWORK_ERR 1
#define NPRES_USER_BREAK 2

/* The plug-in table's version this plug-in writes. */
#define NP_VERSION_MINOR 9
#define NP_VERSION_MAJOR 0

/* One embedded instance: pdata belongs to the plug-in, ndata to the browser. */
typedef struct NPP_t {
  void* pdata;
  void* ndata;
} NPP_t;
typedef NPP_t* NPP;

typedef struct NPRect {
  uint16_t top;
  uint16_t left;
  uint16_t bottom;
  uint16_t right;
} NPRect;

typedef enum NPWindowType { NPWindowTypeWindow = 1, NPWindowTypeDrawable = 2 } NPWindowType;

/* The window the browser hands over: on this system a window handle of the
 * platform window layer (platform::WindowHandle, the player's kpplat_ window). */
typedef struct NPWindow {
  void* window;
  int32_t x;
  int32_t y;
  uint32_t width;
  uint32_t height;
  NPRect clipRect;
  NPWindowType type;
} NPWindow;

/* A stream of content: the URL, its length so far (end) and the time stamp. */
typedef struct NPStream {
  void* pdata;
  void* ndata;
  const char* url;
  uint32_t end;
  uint32_t lastmodified;
  void* notifyData;
} NPStream;

typedef struct NPSavedData {
  int32_t len;
  void* buf;
} NPSavedData;

typedef struct NPPrint NPPrint; /* never examined by the plug-in */
typedef struct NPEvent NPEvent; /* never examined by the plug-in */

/* The plug-in's functions, called by the browser. */
typedef NPError (*NPP_NewProcPtr)(NPMIMEType plugin_type, NPP instance, uint16_t mode, int16_t argc, char* argn[],
                                  char* argv[], NPSavedData* saved);
typedef NPError (*NPP_DestroyProcPtr)(NPP instance, NPSavedData** save);
typedef NPError (*NPP_SetWindowProcPtr)(NPP instance, NPWindow* window);
typedef NPError (*NPP_NewStreamProcPtr)(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable,
                                        uint16_t* stype);
typedef NPError (*NPP_DestroyStreamProcPtr)(NPP instance, NPStream* stream, NPError reason);
typedef void (*NPP_StreamAsFileProcPtr)(NPP instance, NPStream* stream, const char* fname);
typedef int32_t (*NPP_WriteReadyProcPtr)(NPP instance, NPStream* stream);
typedef int32_t (*NPP_WriteProcPtr)(NPP instance, NPStream* stream, int32_t offset, int32_t len, void* buffer);
typedef void (*NPP_PrintProcPtr)(NPP instance, NPPrint* platform_print);
typedef int16_t (*NPP_HandleEventProcPtr)(NPP instance, void* event);
typedef void (*NPP_URLNotifyProcPtr)(NPP instance, const char* url, NPError reason, void* notify_data);
typedef NPError (*NPP_GetValueProcPtr)(NPP instance, int32_t variable, void* value);
typedef NPError (*NPP_SetValueProcPtr)(NPP instance, int32_t variable, void* value);

/* The plug-in table, filled by NP_GetEntryPoints. */
struct NPPluginFuncs {
  uint16_t size;
  uint16_t version;
  NPP_NewProcPtr newp;
  NPP_DestroyProcPtr destroy;
  NPP_SetWindowProcPtr setwindow;
  NPP_NewStreamProcPtr newstream;
  NPP_DestroyStreamProcPtr destroystream;
  NPP_StreamAsFileProcPtr asfile;
  NPP_WriteReadyProcPtr writeready;
  NPP_WriteProcPtr write;
  NPP_PrintProcPtr print;
  NPP_HandleEventProcPtr event;
  NPP_URLNotifyProcPtr urlnotify;
  void* javaClass;
  NPP_GetValueProcPtr getvalue;
  NPP_SetValueProcPtr setvalue;
};
typedef struct NPPluginFuncs NPPluginFuncs;

/* The browser's functions. The plug-in remembers the table and never calls it. */
typedef NPError (*NPN_GetURLProcPtr)(NPP instance, const char* url, const char* window);
typedef NPError (*NPN_PostURLProcPtr)(NPP instance, const char* url, const char* window, uint32_t len,
                                      const char* buf, NPBool file);
typedef NPError (*NPN_RequestReadProcPtr)(NPStream* stream, void* range_list);
typedef NPError (*NPN_NewStreamProcPtr)(NPP instance, NPMIMEType type, const char* window, NPStream** stream);
typedef int32_t (*NPN_WriteProcPtr)(NPP instance, NPStream* stream, int32_t len, void* buffer);
typedef NPError (*NPN_DestroyStreamProcPtr)(NPP instance, NPStream* stream, NPError reason);
typedef void (*NPN_StatusProcPtr)(NPP instance, const char* message);
typedef const char* (*NPN_UserAgentProcPtr)(NPP instance);
typedef void* (*NPN_MemAllocProcPtr)(uint32_t size);
typedef void (*NPN_MemFreeProcPtr)(void* ptr);
typedef uint32_t (*NPN_MemFlushProcPtr)(uint32_t size);
typedef void (*NPN_ReloadPluginsProcPtr)(NPBool reload_pages);
typedef void* (*NPN_GetJavaEnvProcPtr)(void);
typedef void* (*NPN_GetJavaPeerProcPtr)(NPP instance);
typedef NPError (*NPN_GetURLNotifyProcPtr)(NPP instance, const char* url, const char* window, void* notify_data);
typedef NPError (*NPN_PostURLNotifyProcPtr)(NPP instance, const char* url, const char* window, uint32_t len,
                                            const char* buf, NPBool file, void* notify_data);

/* The browser table, given to NP_Initialize. */
struct NPNetscapeFuncs {
  uint16_t size;
  uint16_t version;
  NPN_GetURLProcPtr geturl;
  NPN_PostURLProcPtr posturl;
  NPN_RequestReadProcPtr requestread;
  NPN_NewStreamProcPtr newstream;
  NPN_WriteProcPtr write;
  NPN_DestroyStreamProcPtr destroystream;
  NPN_StatusProcPtr status;
  NPN_UserAgentProcPtr uagent;
  NPN_MemAllocProcPtr memalloc;
  NPN_MemFreeProcPtr memfree;
  NPN_MemFlushProcPtr memflush;
  NPN_ReloadPluginsProcPtr reloadplugins;
  NPN_GetJavaEnvProcPtr getJavaEnv;
  NPN_GetJavaPeerProcPtr getJavaPeer;
  NPN_GetURLNotifyProcPtr geturlnotify;
  NPN_PostURLNotifyProcPtr posturlnotify;
};
typedef struct NPNetscapeFuncs NPNetscapeFuncs;

/* The smallest sizes the entry points accept: up to and including the plug-in
 * table's javaClass (12 pointers) and the browser table's posturlnotify (16
 * pointers): 52 and 68 bytes on a 32-bit build. */
#define kNpPluginFuncsMinSize (offsetof(NPPluginFuncs, javaClass) + sizeof(void*))
#define kNpNetscapeFuncsMinSize (offsetof(NPNetscapeFuncs, posturlnotify) + sizeof(NPN_PostURLNotifyProcPtr))

/* The three entry points of the library (exported, C linkage). */
NPError KP_CALLCONV NP_GetEntryPoints(NPPluginFuncs* plugin_funcs);
NPError KP_CALLCONV NP_Initialize(NPNetscapeFuncs* browser_funcs);
NPError KP_CALLCONV NP_Shutdown(void);

#ifdef __cplusplus
}
#endif

#endif /* KELPIE_NPAPI_H */
