// kpSceneInterface: what the run-time manager and its debugger need of the
// playground scene. The scene itself (pictures, object types, objects,
// drawing, clicks) derives from it; the run-time manager makes one with the
// scene maker it was given (kpRunTimeParts, engine/run_time.h) each time it
// makes its managers, and works without one (an empty playground of 0 by 0).
//
// Every operation has a default that answers as an empty scene would, so a
// scene overrides what it has.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

class kpProcess;

// The names of an object that the debugger reads (GetObjectNameById).
enum kpObjectNameKind : int32_t {
  kpObjectPictureName = 0,
  kpObjectTypeName = 1,
  kpObjectClickTaskName = 2,
  kpObjectClickProcessName = 3,
  kpObjectCtrlClickTaskName = 4,
  kpObjectCtrlClickProcessName = 5,
};

// One object type as the run time hands it to the scene: the click and
// ctrl-click tasks are task indexes (-1 when no task has that name).
struct kpObjectTypeSetup {
  std::string name;
  int32_t click_task = -1;
  int32_t ctrl_click_task = -1;
  std::string picture;
  int32_t x = 0;
  int32_t y = 0;
};

class kpSceneInterface {
 public:
  kpSceneInterface() = default;
  virtual ~kpSceneInterface();
  kpSceneInterface(const kpSceneInterface&) = delete;
  kpSceneInterface& operator=(const kpSceneInterface&) = delete;

  // Set-up from the picture folders and the object types, for the window; with
  // `check_flag` 1 pictures are only named, not loaded. May raise a run-time error.
  virtual void Init(const std::vector<kpObjectTypeSetup>& object_types, const std::vector<std::string>& picture_folders,
                    platform::WindowHandle window, int32_t check_flag);
  // Empties the scene (rt_CleanUpPlayground).
  virtual void CleanUp();
  // The palette to hand back to the host (rt_RestorePalettes); null when none.
  virtual void* RestorePalettes();

  // The click or ctrl-click process (ctrl 0 or 1) of the object with that id
  // has ended: the object forgets it. An id that names no live object is ignored.
  virtual void ClickProcessEnded(int32_t object_id, int32_t ctrl);
  // The same, naming the process that has gone: the object forgets it only
  // when it is the process the object points to (a ctrl-click may have
  // started another one since). By default ClickProcessEnded.
  virtual void ClickProcessRemoved(int32_t object_id, int32_t ctrl, const kpProcess* process);

  // Names and lookups for values (letter case ignored in the lookups).
  virtual const std::string* GetPictureName(int32_t index);
  virtual int32_t FindPicture(std::string_view name);
  virtual const std::string* GetObjectTypeName(int32_t index);
  virtual int32_t FindObjectType(std::string_view name);

  // ---- The debugger's view of objects, by the id an Object value holds ----
  // An id that names no live object (unknown, or gone with a clean-up) gives
  // 0 and changes nothing.
  // Whether the id names a live object (a killed one included).
  virtual bool HasObject(int32_t id) const;
  // The object's name of that kind: clears `length` bytes of the buffer,
  // copies like strncpy and returns the full length; 0 for another kind.
  virtual int32_t GetObjectNameById(int32_t id, int32_t kind, char* buffer, int32_t length) const;
  // 1 with the left and top edges (either pointer may be null).
  virtual int32_t GetObjectLocationById(int32_t id, int32_t* x, int32_t* y) const;
  // 1 with the flag (0 or 1).
  virtual int32_t GetObjectIsKilledById(int32_t id, int32_t* flag) const;
  virtual int32_t GetObjectIsVisibleById(int32_t id, int32_t* flag) const;
  // 1 done; 0 when no picture has that name. These three raise run-time
  // kObjectInACDead for a killed object.
  virtual int32_t SetObjectPictureById(int32_t id, std::string_view picture_name);
  virtual int32_t SetObjectXLocById(int32_t id, int32_t x);
  virtual int32_t SetObjectYLocById(int32_t id, int32_t y);
  // 1; a killed object too.
  virtual int32_t SetObjectIsVisibleById(int32_t id, int32_t flag);
  virtual int32_t SetObjectIsKilledById(int32_t id, int32_t flag);
};

// Makes the scene of a new set of managers; null for none.
using kpSceneMaker = std::function<std::unique_ptr<kpSceneInterface>()>;
