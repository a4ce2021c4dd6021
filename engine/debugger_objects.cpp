// The debugger's view of the playground's objects. The host names an object
// by the id an Object value holds; the id is looked up among the scene's live
// objects each time, so an unknown or stale one answers as a null object.
#include <string>

#include "engine/data.h"
#include "engine/debugger_cells.h"
#include "engine/debugger_text.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "playground/object.h"
#include "playground/scene.h"

namespace {

// Name kinds of kpScene::GetObjectName.
enum NameKind : int32_t {
  kPictureName = 0,
  kTypeName = 1,
  kClickTaskName = 2,
  kClickProcessName = 3,
  kCtrlClickTaskName = 4,
  kCtrlClickProcessName = 5,
};

kpObject* LiveObject(kpScene* scene, int32_t id) { return scene != nullptr ? scene->FindObject(id) : nullptr; }

// The live object an Object value names; null for any other value.
kpObject* ObjectOf(kpScene* scene, const kpData* cell) {
  if (cell == nullptr || cell->GetType() != kpTypeObject) return nullptr;
  return LiveObject(scene, cell->GetNumber());
}

std::string NameOf(const kpScene& scene, kpObject* object, int32_t kind) {
  const int32_t length = scene.GetObjectName(object, nullptr, 0, kind);
  std::string name(static_cast<size_t>(length), '\0');
  if (length > 0) scene.GetObjectName(object, name.data(), length, kind);
  return name;
}

int32_t Name(kpScene* scene, int32_t id, char* buffer, int32_t length, int32_t kind) {
  if (scene == nullptr) return kpCopyText("", buffer, length);
  return scene->GetObjectName(LiveObject(scene, id), buffer, length, kind);
}

// A change the scene refuses for a killed object (run-time error 6) gives 0.
template <class Change>
int32_t Refusable(Change&& change) {
  try {
    return change();
  } catch (kpRuntimeException&) {
    return 0;
  }
}

}  // namespace

int32_t kpRunTime::GetObjectInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                        kpObjectInfo* info) {
  kpScene* scene = kpScene::Of(this);
  kpObject* object = ObjectOf(scene, kpFindKindCell(*this, process, depth, box, kind));
  if (object == nullptr || info == nullptr) return 0;
  // The names are copied whole, each with its terminator, into the host's buffers.
  kpCopyWholeText(NameOf(*scene, object, kTypeName), info->type_name);
  kpCopyWholeText(NameOf(*scene, object, kClickTaskName), info->click_task);
  kpCopyWholeText(NameOf(*scene, object, kClickProcessName), info->click_process);
  kpCopyWholeText(NameOf(*scene, object, kCtrlClickTaskName), info->ctrl_click_task);
  kpCopyWholeText(NameOf(*scene, object, kCtrlClickProcessName), info->ctrl_click_process);
  scene->GetObjectLocation(object, &info->left, &info->top);
  kpCopyWholeText(NameOf(*scene, object, kPictureName), info->picture);
  return 1;
}

int32_t kpRunTime::GetObjectFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* object) {
  const kpObject* found = ObjectOf(kpScene::Of(this), kpFindKindCell(*this, process, depth, box, kind));
  if (found == nullptr) return 0;
  if (object != nullptr) *object = found->GetId();
  return found->GetId();
}

int32_t kpRunTime::GetObjectPicture(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kPictureName);
}

int32_t kpRunTime::GetObjectType(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kTypeName);
}

int32_t kpRunTime::GetObjectClickTask(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kClickTaskName);
}

int32_t kpRunTime::GetObjectClickProcess(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kClickProcessName);
}

int32_t kpRunTime::GetObjectCtrlClickTask(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kCtrlClickTaskName);
}

int32_t kpRunTime::GetObjectCtrlClickProcess(int32_t object, char* buffer, int32_t length) {
  return Name(kpScene::Of(this), object, buffer, length, kCtrlClickProcessName);
}

int32_t kpRunTime::GetObjectXLoc(int32_t object, int32_t* x) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->GetObjectLocation(LiveObject(scene, object), x, nullptr) : 0;
}

int32_t kpRunTime::GetObjectYLoc(int32_t object, int32_t* y) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->GetObjectLocation(LiveObject(scene, object), nullptr, y) : 0;
}

int32_t kpRunTime::GetObjectIsKilled(int32_t object, int32_t* flag) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->GetObjectIsKilled(LiveObject(scene, object), flag) : 0;
}

int32_t kpRunTime::GetObjectIsVisible(int32_t object, int32_t* flag) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->GetObjectIsVisible(LiveObject(scene, object), flag) : 0;
}

int32_t kpRunTime::SetObjectPicture(int32_t object, const char* picture) {
  kpScene* scene = kpScene::Of(this);
  kpObject* found = LiveObject(scene, object);
  if (found == nullptr || picture == nullptr) return 0;
  return Refusable([&] { return scene->SetObjectPicture(found, picture); });
}

int32_t kpRunTime::SetObjectXLoc(int32_t object, int32_t x) {
  kpScene* scene = kpScene::Of(this);
  kpObject* found = LiveObject(scene, object);
  if (found == nullptr) return 0;
  return Refusable([&] { return scene->SetObjectXLoc(found, x); });
}

int32_t kpRunTime::SetObjectYLoc(int32_t object, int32_t y) {
  kpScene* scene = kpScene::Of(this);
  kpObject* found = LiveObject(scene, object);
  if (found == nullptr) return 0;
  return Refusable([&] { return scene->SetObjectYLoc(found, y); });
}

int32_t kpRunTime::SetObjectIsVisible(int32_t object, int32_t flag) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->SetObjectIsVisible(LiveObject(scene, object), flag) : 0;
}

int32_t kpRunTime::SetObjectIsKilled(int32_t object, int32_t flag) {
  kpScene* scene = kpScene::Of(this);
  return scene != nullptr ? scene->SetObjectIsKilled(LiveObject(scene, object), flag) : 0;
}
