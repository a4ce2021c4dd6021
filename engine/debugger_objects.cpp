// The debugger's view of the playground's objects. The host names an object
// by the id an Object value holds; the id is looked up among the scene's live
// objects each time, so an unknown or stale one answers as a null object.
#include <string>

#include "engine/data.h"
#include "engine/debugger.h"
#include "engine/debugger_cells.h"
#include "engine/debugger_text.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/scene_interface.h"

namespace {

// The scene the debugger reads; without one, an empty scene, which knows no object.
const kpSceneInterface& EmptyScene() {
  // Made on the first call and kept until the program ends, so the reference handed out stays
  // valid for each later caller.
  static const kpSceneInterface empty;
  return empty;
}

// The id of the live object an Object value names; 0 for any other value.
int32_t ObjectIdOf(const kpSceneInterface& scene, const kpData* cell) {
  // The type is tested before the number is used: a Number cell holding 12 must not be taken for
  // object 12.
  if (cell == nullptr || cell->GetType() != kpTypeObject) return 0;
  // An id the scene no longer knows gives 0, the same answer as a missing cell, so callers have
  // one value to test.
  return scene.HasObject(cell->GetNumber()) ? cell->GetNumber() : 0;
}

// Asks the scene twice: the call without a buffer gives just the length, and the second fills a
// string of that size. For a name of 5 characters the second call passes 5, which leaves no room
// for a terminator; the string supplies its own.
std::string NameOf(const kpSceneInterface& scene, int32_t id, int32_t kind) {
  const int32_t length = scene.GetObjectNameById(id, kind, nullptr, 0);
  std::string name(static_cast<size_t>(length), '\0');
  if (length > 0) scene.GetObjectNameById(id, kind, name.data(), length);
  return name;
}

// A change the scene refuses for a killed object (kObjectInACDead) gives 0.
template <class Change>
int32_t Refusable(Change&& change) {
  // Catches kpRuntimeException whatever its code; an exception of another type passes on to the
  // caller.
  try {
    return change();
  } catch (kpRuntimeException&) {
    return 0;
  }
}

}  // namespace

// Readers take the scene from here and so need no null test. The setters test scene_ themselves,
// because this reference is const and cannot carry a change.
const kpSceneInterface& kpRunTime::SceneForDebugger() const { return scene_ != nullptr ? *scene_ : EmptyScene(); }

int32_t kpRunTime::GetObjectInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                        kpObjectInfo* info) {
  const kpSceneInterface& scene = SceneForDebugger();
  const int32_t id = ObjectIdOf(scene, kpFindKindCell(*this, process, depth, box, kind));
  // Both tests come before the first copy, so a result of 0 leaves the record as the host filled
  // it.
  if (id == 0 || info == nullptr) return 0;
  // The names are copied whole, each with its terminator, into the host's buffers.
  kpCopyWholeText(NameOf(scene, id, kpObjectTypeName), info->type_name);
  kpCopyWholeText(NameOf(scene, id, kpObjectClickTaskName), info->click_task);
  kpCopyWholeText(NameOf(scene, id, kpObjectClickProcessName), info->click_process);
  kpCopyWholeText(NameOf(scene, id, kpObjectCtrlClickTaskName), info->ctrl_click_task);
  kpCopyWholeText(NameOf(scene, id, kpObjectCtrlClickProcessName), info->ctrl_click_process);
  // The result is not tested, since ObjectIdOf has just found the id live in this same scene.
  scene.GetObjectLocationById(id, &info->left, &info->top);
  kpCopyWholeText(NameOf(scene, id, kpObjectPictureName), info->picture);
  return 1;
}

// Gives the id both as the result and through the pointer. When it returns 0, the pointed-to value
// is left as it was, so the host has to look at the result first.
int32_t kpRunTime::GetObjectFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* object) {
  const int32_t id = ObjectIdOf(SceneForDebugger(), kpFindKindCell(*this, process, depth, box, kind));
  if (id == 0) return 0;
  if (object != nullptr) *object = id;
  return id;
}

// The id goes to the scene unchecked, and the scene's own result comes back as it is. This holds
// for the other name getters below too, which differ in the name kind they pass.
int32_t kpRunTime::GetObjectPicture(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectPictureName, buffer, length);
}

int32_t kpRunTime::GetObjectType(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectTypeName, buffer, length);
}

int32_t kpRunTime::GetObjectClickTask(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectClickTaskName, buffer, length);
}

int32_t kpRunTime::GetObjectClickProcess(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectClickProcessName, buffer, length);
}

int32_t kpRunTime::GetObjectCtrlClickTask(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectCtrlClickTaskName, buffer, length);
}

int32_t kpRunTime::GetObjectCtrlClickProcess(int32_t object, char* buffer, int32_t length) {
  return SceneForDebugger().GetObjectNameById(object, kpObjectCtrlClickProcessName, buffer, length);
}

int32_t kpRunTime::GetObjectXLoc(int32_t object, int32_t* x) {
  // The null in place of the top edge asks for the left edge alone; GetObjectYLoc does the
  // reverse.
  return SceneForDebugger().GetObjectLocationById(object, x, nullptr);
}

int32_t kpRunTime::GetObjectYLoc(int32_t object, int32_t* y) {
  return SceneForDebugger().GetObjectLocationById(object, nullptr, y);
}

int32_t kpRunTime::GetObjectIsKilled(int32_t object, int32_t* flag) {
  return SceneForDebugger().GetObjectIsKilledById(object, flag);
}

int32_t kpRunTime::GetObjectIsVisible(int32_t object, int32_t* flag) {
  return SceneForDebugger().GetObjectIsVisibleById(object, flag);
}

int32_t kpRunTime::SetObjectPicture(int32_t object, const char* picture) {
  if (scene_ == nullptr || picture == nullptr) return 0;
  // The lambda puts the call off until Refusable is inside its try block. Called directly as an
  // argument, the scene would throw before the try began and the error would reach the host.
  return Refusable([&] { return scene_->SetObjectPictureById(object, picture); });
}

int32_t kpRunTime::SetObjectXLoc(int32_t object, int32_t x) {
  if (scene_ == nullptr) return 0;
  return Refusable([&] { return scene_->SetObjectXLocById(object, x); });
}

int32_t kpRunTime::SetObjectYLoc(int32_t object, int32_t y) {
  if (scene_ == nullptr) return 0;
  return Refusable([&] { return scene_->SetObjectYLocById(object, y); });
}

// Not wrapped in Refusable, so an exception thrown by the scene's call goes on to the caller here
// and in SetObjectIsKilled.
int32_t kpRunTime::SetObjectIsVisible(int32_t object, int32_t flag) {
  return scene_ != nullptr ? scene_->SetObjectIsVisibleById(object, flag) : 0;
}

int32_t kpRunTime::SetObjectIsKilled(int32_t object, int32_t flag) {
  return scene_ != nullptr ? scene_->SetObjectIsKilledById(object, flag) : 0;
}
