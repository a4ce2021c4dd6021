// kpScene: the object operations of the object and goal-check commands. A
// null object (an id that names no live object) counts as a killed one.
#include <algorithm>

#include "engine/runtime_error.h"
#include "playground/object.h"
#include "playground/object_type.h"
#include "playground/picture.h"
#include "playground/scene.h"

namespace {

// kObjectInACDead for the object in the AC, kObjectInBoxDead for the second object of a compare or
// touching test, when it is killed or names nothing.
void RequireAlive(const kpObject* object, int32_t code) {
  // The null test comes first, so IsKilled is not called through a null pointer.
  if (object == nullptr || object->IsKilled()) throw kpRuntimeException(code);
}

}  // namespace

// Gives 0 for a match and -1 for a difference. An index that finds no type is a plain mismatch,
// not an error.
int32_t kpScene::CompareObjectType(kpObject* object, int32_t object_type_index) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  const kpObjectType* type = GetObjectType(object_type_index);
  return type != nullptr && object->GetType() == type ? 0 : -1;
}

// Compares identity, not content: two separate objects of one type still give -1. When both are
// dead, the error for the AC object is the one raised.
int32_t kpScene::CompareObjects(kpObject* object, kpObject* other) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  RequireAlive(other, kpRuntimeException::kObjectInBoxDead);
  return object == other ? 0 : -1;
}

int32_t kpScene::Touching(kpObject* object, kpObject* other) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  RequireAlive(other, kpRuntimeException::kObjectInBoxDead);
  return object->Touching(*other);
}

// The object is checked before the picture, so a killed object throws even with a bad index. A bad
// index on a live object changes nothing and gives 0.
int32_t kpScene::MorphObject(kpObject* object, int32_t picture_index) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  kpPicture* picture = GetPicture(picture_index);
  if (picture == nullptr) return 0;
  // A hidden object's area is added too.
  AddDirtyArea(object->Morph(picture));
  return 1;
}

// A hidden object is still placed. The 0 then means only that nothing needs redrawing, not that
// the place was refused.
int32_t kpScene::PlaceObject(kpObject* object, int32_t x, int32_t y) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  const platform::Rect area = object->Place(x, y);
  if (!object->IsVisible()) return 0;
  AddDirtyArea(area);
  return 1;
}

int32_t kpScene::MoveObject(kpObject* object, int32_t dx, int32_t dy) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  const platform::Rect area = object->Move(dx, dy);
  if (!object->IsVisible()) return 0;
  AddDirtyArea(area);
  return 1;
}

// Only an object that is not visible reaches the alive check, so a null or a killed, hidden one
// throws here, while HideObject gives 0 for it.
int32_t kpScene::ShowObject(kpObject* object) {
  if (object != nullptr && object->IsVisible()) return 0;
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  AddDirtyArea(object->SetVisible(1));
  return 1;
}

int32_t kpScene::HideObject(kpObject* object) {
  // Killed objects are hidden: hiding one does nothing.
  if (object == nullptr || !object->IsVisible()) return 0;
  AddDirtyArea(object->SetVisible(0));
  return 1;
}

int32_t kpScene::KillObject(kpObject* object) {
  RequireAlive(object, kpRuntimeException::kObjectInACDead);
  // Read before Kill, because a killed object is hidden and the answer would be lost afterwards.
  const bool was_visible = object->IsVisible();
  const platform::Rect area = object->Kill();
  if (!was_visible) return 0;
  AddDirtyArea(area);
  return 1;
}

// The end of objects_ is the front. An object not in the list, or already last, gives 0 and uses
// up no stack key.
int32_t kpScene::BringObjectToFront(kpObject* object) {
  const int32_t at = PositionOf(object);
  if (object == nullptr || at < 0 || at == CountObjects() - 1) return 0;
  const auto from = objects_.begin() + at;
  // Moves one object to the end and keeps the order of the rest: with A B C D and at = 1, the list
  // becomes A C D B.
  std::rotate(from, from + 1, objects_.end());
  object->SetStackKey(++front_key_);
  Restack(*object);
  AddDirtyArea(object->GetRect());
  return 1;
}

int32_t kpScene::SendObjectToBack(kpObject* object) {
  const int32_t at = PositionOf(object);
  if (object == nullptr || at <= 0) return 0;
  const auto from = objects_.begin() + at;
  // The mirror case: with A B C D and at = 2, C goes first and the list becomes C A B D.
  std::rotate(objects_.begin(), from, from + 1);
  object->SetStackKey(--back_key_);
  Restack(*object);
  AddDirtyArea(object->GetRect());
  return 1;
}

// The four edge getters do not ask whether the object is killed. A null object gives 0, which is
// also a possible coordinate, so callers cannot tell the two apart.
int32_t kpScene::GetObjectLeft(kpObject* object) const { return object != nullptr ? object->GetRect().left : 0; }
int32_t kpScene::GetObjectRight(kpObject* object) const { return object != nullptr ? object->GetRect().right : 0; }
int32_t kpScene::GetObjectTop(kpObject* object) const { return object != nullptr ? object->GetRect().top : 0; }
int32_t kpScene::GetObjectBottom(kpObject* object) const {
  return object != nullptr ? object->GetRect().bottom : 0;
}

// The result says whether there was an object, not whether its picture was found; FindPicture's
// answer goes to index unchanged. With a null object, index is left unwritten.
int32_t kpScene::GetObjectPictureIndex(kpObject* object, int32_t* index) {
  if (object == nullptr) return 0;
  const int32_t found = FindPicture(object->GetPictureName());
  if (index != nullptr) *index = found;
  return 1;
}
