/* libnpkp32.so: the Kelpie run time. The one public header for hosts (the
 * player, an authoring environment, tests that load the library).
 *
 * Every integer is int32_t; texts are zero-terminated 8-bit texts in code
 * page 1252; arrays are pointers. Window, object and palette handles are
 * pointer-sized opaque values. Text results go into caller buffers: with a
 * length, copied like strncpy (at most that many bytes, the rest zero-filled,
 * no terminator when the text fills the buffer) and the full length returned;
 * without a length, the whole text and its terminator are copied.
 *
 * Compiles as C and as C++. */
#ifndef KELPIE_NPKP32_H
#define KELPIE_NPKP32_H

#include <stdint.h>

/* The calling convention of every export: the standard call of 32-bit
 * Windows (arguments pushed right to left, the callee removes them), the
 * platform's own elsewhere. */
#ifndef KP_CALLCONV
#if defined(_WIN32)
#define KP_CALLCONV __stdcall
#else
#define KP_CALLCONV
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The buffer size that always holds a debugger text copied without a length:
 * the task name of rt_Status, the names of rt_GetObjectInfoFromBox's record
 * and the item texts of rt_GetGaggleInfoFromBox. Longer texts are cut to
 * KP_WHOLE_TEXT_SIZE - 1 characters; the terminator is always written. */
#define KP_WHOLE_TEXT_SIZE 256

/* Opaque handles. */
typedef struct kpWindow_* kpHWND;
typedef struct kpObject_* kpObjectHandle;
typedef struct kpPalette_* kpPaletteHandle;

/* Plug-in interface types; their full declarations belong to the plug-in
 * interface header. */
typedef int16_t NPError;
typedef struct NPPluginFuncs NPPluginFuncs;
typedef struct NPNetscapeFuncs NPNetscapeFuncs;

/* One object type of rt_InitRunTime / sc_InitSyntaxCheck. */
typedef struct {
  const char* name;
  const char* click_task;
  const char* ctrl_click_task;
  const char* picture;
  int32_t x;
  int32_t y;
} kpObjectTypeRecord;

/* The area pw_DrawThePlayground has shown (right and bottom exclusive). */
typedef struct {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} kpRect;

/* Filled by rt_GetObjectInfoFromBox: the caller provides the six text
 * buffers, large enough for the names; the texts are copied whole. */
typedef struct {
  char* type_name;
  char* click_task;
  char* click_process;
  char* ctrl_click_task;
  char* ctrl_click_process;
  int32_t left;
  int32_t top;
  char* picture;
} kpObjectInfoRecord;

/* One item of rt_GetGaggleInfoFromBox: the type code goes into `type`, the
 * display text whole into the caller's buffer `text`. */
typedef struct {
  int32_t type;
  char* text;
} kpTypeTextPair;

/* ---- Plug-in entry points ---- */
NPError KP_CALLCONV NP_GetEntryPoints(NPPluginFuncs* plugin_funcs);
NPError KP_CALLCONV NP_Initialize(NPNetscapeFuncs* browser_funcs);
NPError KP_CALLCONV NP_Shutdown(void);

/* ---- Run-time control ---- */
int32_t KP_CALLCONV rt_InitKP(const char* folder);
int32_t KP_CALLCONV rt_InitRunTime(const char* content_folder, const char* const* sound_folders,
                                   int32_t sound_folder_count, const char* const* picture_folders,
                                   int32_t picture_folder_count, kpHWND playground,
                                   const kpObjectTypeRecord* object_types, int32_t object_type_count,
                                   const char* const* task_names, int32_t task_count,
                                   const char* const* global_box_names, int32_t global_box_count);
int32_t KP_CALLCONV sc_InitSyntaxCheck(const char* content_folder, const char* const* sound_folders,
                                       int32_t sound_folder_count, const char* const* picture_folders,
                                       int32_t picture_folder_count, kpHWND playground,
                                       const kpObjectTypeRecord* object_types, int32_t object_type_count,
                                       const char* const* task_names, int32_t task_count,
                                       const char* const* global_box_names, int32_t global_box_count);
void KP_CALLCONV rt_CleanUpRunTime(void);
void KP_CALLCONV sc_CleanUpSyntaxCheck(void);
void KP_CALLCONV rt_CleanUpPlayground(void);
kpPaletteHandle KP_CALLCONV rt_RestorePalettes(void);
void KP_CALLCONV rt_LoadMainTask(const int32_t* command_ids, const char* const* parameters, const char* const* markers,
                                 const int32_t* break_flags, int32_t item_count, const char* const* box_names,
                                 int32_t box_count);
void KP_CALLCONV rt_LoadSubTask(const char* task_name, const int32_t* command_ids, const char* const* parameters,
                                const char* const* markers, const int32_t* break_flags, int32_t item_count,
                                const char* const* parameter_names, const int32_t* parameter_in_out,
                                int32_t parameter_count, const char* const* box_names, int32_t box_count,
                                const char* key_name);
void KP_CALLCONV rt_LoadTadahTask(const int32_t* command_ids, const char* const* parameters, const char* const* markers,
                                  const int32_t* break_flags, int32_t item_count, const char* const* box_names,
                                  int32_t box_count);
void KP_CALLCONV rt_LoadObject(const char* name, const char* click_task, const char* ctrl_click_task, int32_t x,
                               int32_t y, const char* picture);
int32_t KP_CALLCONV sc_CheckMainTask(const int32_t* command_ids, const char* const* parameters,
                                     const char* const* markers, int32_t item_count, const char* const* box_names,
                                     int32_t box_count);
int32_t KP_CALLCONV sc_CheckSubTask(const char* task_name, const int32_t* command_ids, const char* const* parameters,
                                    const char* const* markers, int32_t item_count, const char* const* parameter_names,
                                    const int32_t* parameter_in_out, int32_t parameter_count,
                                    const char* const* box_names, int32_t box_count, int32_t unused);
int32_t KP_CALLCONV rt_Perform(kpHWND playground, int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                               int32_t unused5);
int32_t KP_CALLCONV rt_Pause(void);
int32_t KP_CALLCONV rt_Step(void);
void KP_CALLCONV rt_SetBreak(const char* task_name, int32_t item, int32_t flag);
void KP_CALLCONV rt_Status(char* task_name, int32_t* line);
int32_t KP_CALLCONV rt_PerformTadah(void);
void KP_CALLCONV rt_DoKeyDown(const char* key_name);
void KP_CALLCONV rt_ShowConversation(void);
void KP_CALLCONV rt_ShowPlayground(void);
void KP_CALLCONV rt_HideConversation(void);
void KP_CALLCONV rt_HidePlayground(void);

/* ---- Playground, windows and debugging stubs ---- */
void KP_CALLCONV pw_DrawThePlayground(kpHWND playground, kpRect* shown);
void KP_CALLCONV pw_RefreshThePlayground(kpHWND playground);
void KP_CALLCONV pw_SetPGWindowHandle(kpHWND playground);
void KP_CALLCONV pw_DoClick(int32_t x, int32_t y, int32_t ctrl);
int32_t KP_CALLCONV kp_InvalidateRect(kpHWND window, int32_t erase);
void KP_CALLCONV rt_DrawCircle(kpHWND window);
void KP_CALLCONV rt_SendPlayClick(int32_t x, int32_t y, kpHWND window);

/* ---- Conversation ---- */
int32_t KP_CALLCONV cw_GetListen(void);
const char* KP_CALLCONV cw_GetIOBuffer(void);
void KP_CALLCONV cw_FinishListen(const char* line);
void KP_CALLCONV cw_PositionWindow(kpHWND conversation);
void KP_CALLCONV cw_ResizeConversation(kpHWND conversation);

/* ---- Debugger ---- */
int32_t KP_CALLCONV rt_GetAllProcesses(char** names, int32_t max, int32_t length, int32_t* longest);
int32_t KP_CALLCONV rt_GetProcessTasks(int32_t process, char** names, int32_t max, int32_t length, int32_t* longest);
int32_t KP_CALLCONV rt_GetGlobalBoxes(int32_t* boxes, int32_t max);
int32_t KP_CALLCONV rt_GetTaskBoxes(int32_t process, int32_t depth, int32_t* boxes, int32_t max);
int32_t KP_CALLCONV rt_GetCurrentProcessID(void);
int32_t KP_CALLCONV rt_GetBoxName(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                                  int32_t length);
int32_t KP_CALLCONV rt_GetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local);
int32_t KP_CALLCONV rt_SetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local, int32_t type);
int32_t KP_CALLCONV rt_GetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                                   int32_t length);
int32_t KP_CALLCONV rt_SetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, const char* text);
int32_t KP_CALLCONV rt_GetACType(int32_t process, int32_t depth);
int32_t KP_CALLCONV rt_SetACType(int32_t process, int32_t depth, int32_t type);
int32_t KP_CALLCONV rt_GetACValue(int32_t process, int32_t depth, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_SetACValue(int32_t process, int32_t depth, const char* text);
int32_t KP_CALLCONV rt_SetACFromBox(int32_t process, int32_t depth, int32_t box, int32_t local);
int32_t KP_CALLCONV rt_GetLoopCounts(int32_t process, int32_t depth, int32_t* counts, int32_t max);
int32_t KP_CALLCONV rt_SetLoopRegister(int32_t process, int32_t depth, int32_t value);
int32_t KP_CALLCONV rt_GetGaggleRegister(int32_t process, int32_t depth, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_SetGaggleRegisterByBox(int32_t process, int32_t depth, int32_t box, int32_t local);
int32_t KP_CALLCONV rt_GetCBit(int32_t process, int32_t depth);
int32_t KP_CALLCONV rt_SetCBit(int32_t process, int32_t depth, int32_t value);
int32_t KP_CALLCONV rt_CopyData(int32_t to_process, int32_t to_depth, int32_t to_kind, int32_t to_box,
                                int32_t to_gaggle, int32_t to_item, int32_t from_process, int32_t from_depth,
                                int32_t from_kind, int32_t from_box, int32_t from_gaggle, int32_t from_item);
int32_t KP_CALLCONV rt_GetDataValue(int32_t process, int32_t depth, int32_t kind, int32_t box, int32_t gaggle,
                                    int32_t item, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetDataType(int32_t process, int32_t depth, int32_t kind, int32_t box, int32_t gaggle,
                                   int32_t item);
int32_t KP_CALLCONV rt_GetObjectInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                            kpObjectInfoRecord* info);
kpObjectHandle KP_CALLCONV rt_GetObjectFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                               kpObjectHandle* object);
int32_t KP_CALLCONV rt_GetObjectType(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectPicture(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectClickTask(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectClickProcess(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectCtrlClickTask(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectCtrlClickProcess(kpObjectHandle object, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetObjectXLoc(kpObjectHandle object, int32_t* x);
int32_t KP_CALLCONV rt_GetObjectYLoc(kpObjectHandle object, int32_t* y);
int32_t KP_CALLCONV rt_GetObjectIsVisible(kpObjectHandle object, int32_t* flag);
int32_t KP_CALLCONV rt_GetObjectIsKilled(kpObjectHandle object, int32_t* flag);
int32_t KP_CALLCONV rt_SetObjectPicture(kpObjectHandle object, const char* picture);
int32_t KP_CALLCONV rt_SetObjectXLoc(kpObjectHandle object, int32_t x);
int32_t KP_CALLCONV rt_SetObjectYLoc(kpObjectHandle object, int32_t y);
int32_t KP_CALLCONV rt_SetObjectIsVisible(kpObjectHandle object, int32_t flag);
int32_t KP_CALLCONV rt_SetObjectIsKilled(kpObjectHandle object, int32_t flag);
int32_t KP_CALLCONV rt_GetGaggleInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                            kpTypeTextPair* pairs, int32_t max);
int32_t KP_CALLCONV rt_GetGaggleFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* gaggle,
                                        int32_t* item_count);
int32_t KP_CALLCONV rt_GetGaggleItemValue(int32_t gaggle, int32_t item, char* buffer, int32_t length);
int32_t KP_CALLCONV rt_GetGaggleItemType(int32_t gaggle, int32_t item);
int32_t KP_CALLCONV rt_SetGaggleItemValue(int32_t gaggle, int32_t item, const char* text);
int32_t KP_CALLCONV rt_SetGaggleItemType(int32_t gaggle, int32_t item, int32_t type);
int32_t KP_CALLCONV rt_GetGaggleItemGaggle(int32_t gaggle, int32_t item, int32_t* inner_gaggle,
                                           int32_t* inner_item_count);
kpObjectHandle KP_CALLCONV rt_GetGaggleItemObject(int32_t gaggle, int32_t item, kpObjectHandle* object);

/* ---- Translator ----
 * Integers are passed by pointer. `language` points to a language number:
 * -1 is the current language, any other number becomes the current one
 * (ml_LanguageIsSupported alone takes it as it is and leaves the current
 * language). Texts are copied whole into the caller's buffer, the empty text
 * when there is none. */
int32_t KP_CALLCONV ml_InitTranslator(const char* folder);
void KP_CALLCONV ml_GetErrorString(const int32_t* language, const int32_t* id, char* buffer);
void KP_CALLCONV ml_GetInterfaceString(const int32_t* language, const int32_t* id, char* buffer);
int32_t KP_CALLCONV ml_LanguageIsSupported(const int32_t* language);
void KP_CALLCONV ml_GetCommandName(const int32_t* language, const int32_t* command, char* buffer);
int32_t KP_CALLCONV ml_GetCommandID(const int32_t* language, const char* name);
void KP_CALLCONV ml_GetCommandWhatItDoes(const int32_t* language, const int32_t* command, char* buffer);
void KP_CALLCONV ml_GetCommandACIs(const int32_t* language, const int32_t* command, char* buffer);
void KP_CALLCONV ml_GetCommandExample(const int32_t* language, const int32_t* command, char* buffer);
void KP_CALLCONV ml_GetCommandDataItNeeds(const int32_t* language, const int32_t* command, char* buffer);
void KP_CALLCONV ml_GetCommandLabel1(const int32_t* language, const int32_t* command, char* buffer);
void KP_CALLCONV ml_GetCommandLabel2(const int32_t* language, const int32_t* command, char* buffer);
int32_t KP_CALLCONV ml_GetNumCommandsInCategory(const int32_t* language, const int32_t* category);
int32_t KP_CALLCONV ml_GetIthCommandInCategory(const int32_t* language, const int32_t* category,
                                               const int32_t* position);
int32_t KP_CALLCONV ml_GetNumCategories(const int32_t* language);
void KP_CALLCONV ml_GetCategoryName(const int32_t* language, const int32_t* category, char* buffer);

#ifdef __cplusplus
}
#endif

#endif /* KELPIE_NPKP32_H */
