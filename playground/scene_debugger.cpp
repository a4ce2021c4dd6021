// kpScene: the debugger's reading and writing of single objects, by object
// or by id. A null object (an id that names no live object) gives 0 and
// changes nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "playground/object.h"
#include "playground/scene.h"

// Without a record to fill it gives 0 too, before the object is asked for anything.
int32_t kpScene::GetObjectInfo(kpObject* object, kpObjectInfo* record) const {
  if (object == nullptr || record == nullptr) return 0;
  object->GetInfo(record);
  return 1;
}

// The buffer is cleared before the object and the kind are checked, so a call that gives 0 still
// leaves an empty text there. With a null buffer or a length of 0 or less nothing is copied, but
// the full length still comes back.
int32_t kpScene::GetObjectName(kpObject* object, char* buffer, int32_t length, int32_t kind) const {
  const bool copy = buffer != nullptr && length > 0;
  if (copy) std::memset(buffer, 0, static_cast<size_t>(length));
  if (object == nullptr) return 0;
  std::string text;
  switch (kind) {
    case kpObjectPictureName: text = object->GetPictureName(); break;
    case kpObjectTypeName: text = object->GetTypeName(); break;
    case kpObjectClickTaskName: text = object->GetClickTaskName(); break;
    case kpObjectClickProcessName: text = object->GetClickProcessName(); break;
    case kpObjectCtrlClickTaskName: text = object->GetCtrlClickTaskName(); break;
    case kpObjectCtrlClickProcessName: text = object->GetCtrlClickProcessName(); break;
    default: return 0;
  }
  // As strncpy: a text of `length` characters or more fills the buffer
  // without a terminator; the rest was cleared above.
  if (copy) std::memcpy(buffer, text.data(), std::min(text.size(), static_cast<size_t>(length)));
  // The uncut length tells the caller whether the text was terminated: with `length` 8, a
  // 3-character name returns 3 and leaves five zero bytes, while an 8-character name returns 8 and
  // leaves none.
  return static_cast<int32_t>(text.size());
}

// Either pointer may be null when the caller wants just one coordinate.
int32_t kpScene::GetObjectLocation(kpObject* object, int32_t* x, int32_t* y) const {
  if (object == nullptr) return 0;
  if (x != nullptr) *x = object->GetLeft();
  if (y != nullptr) *y = object->GetTop();
  return 1;
}

// The answer is in *flag; the returned 1 means only that there was an object to ask.
int32_t kpScene::GetObjectIsKilled(kpObject* object, int32_t* flag) const {
  if (object == nullptr) return 0;
  if (flag != nullptr) *flag = object->IsKilled() ? 1 : 0;
  return 1;
}

int32_t kpScene::GetObjectIsVisible(kpObject* object, int32_t* flag) const {
  if (object == nullptr) return 0;
  if (flag != nullptr) *flag = object->IsVisible() ? 1 : 0;
  return 1;
}

// The name is looked up before the object is touched, so an unknown name leaves its picture as it
// was.
int32_t kpScene::SetObjectPicture(kpObject* object, std::string_view picture_name) {
  if (object == nullptr) return 0;
  const int32_t index = FindPicture(picture_name);
  if (index < 0) return 0;
  MorphObject(object, index);
  return 1;
}

// PlaceObject takes both coordinates, so the current top is passed back in: x = 50 for an object
// at (10, 20) places it at (50, 20).
int32_t kpScene::SetObjectXLoc(kpObject* object, int32_t x) {
  if (object == nullptr) return 0;
  PlaceObject(object, x, object->GetTop());
  return 1;
}

int32_t kpScene::SetObjectYLoc(kpObject* object, int32_t y) {
  if (object == nullptr) return 0;
  PlaceObject(object, object->GetLeft(), y);
  return 1;
}

// The area SetKilled returns must reach the dirty rectangle, or the next partial draw would not
// recompose it.
int32_t kpScene::SetObjectIsKilled(kpObject* object, int32_t flag) {
  if (object == nullptr) return 0;
  AddDirtyArea(object->SetKilled(flag));
  return 1;
}

int32_t kpScene::SetObjectIsVisible(kpObject* object, int32_t flag) {
  if (object == nullptr) return 0;
  AddDirtyArea(object->SetVisibleUnchecked(flag));
  return 1;
}

// ---- By id (the run-time manager's debugger) ----------------------------------------

bool kpScene::HasObject(int32_t id) const { return FindObject(id) != nullptr; }

// Here `kind` comes before the buffer, in GetObjectName after the length.
int32_t kpScene::GetObjectNameById(int32_t id, int32_t kind, char* buffer, int32_t length) const {
  return GetObjectName(FindObject(id), buffer, length, kind);
}

int32_t kpScene::GetObjectLocationById(int32_t id, int32_t* x, int32_t* y) const {
  return GetObjectLocation(FindObject(id), x, y);
}

int32_t kpScene::GetObjectIsKilledById(int32_t id, int32_t* flag) const {
  return GetObjectIsKilled(FindObject(id), flag);
}

int32_t kpScene::GetObjectIsVisibleById(int32_t id, int32_t* flag) const {
  return GetObjectIsVisible(FindObject(id), flag);
}

// 0 may mean an unknown id or an unknown picture name.
int32_t kpScene::SetObjectPictureById(int32_t id, std::string_view picture_name) {
  return SetObjectPicture(FindObject(id), picture_name);
}

int32_t kpScene::SetObjectXLocById(int32_t id, int32_t x) { return SetObjectXLoc(FindObject(id), x); }

int32_t kpScene::SetObjectYLocById(int32_t id, int32_t y) { return SetObjectYLoc(FindObject(id), y); }

int32_t kpScene::SetObjectIsVisibleById(int32_t id, int32_t flag) { return SetObjectIsVisible(FindObject(id), flag); }

int32_t kpScene::SetObjectIsKilledById(int32_t id, int32_t flag) { return SetObjectIsKilled(FindObject(id), flag); }
