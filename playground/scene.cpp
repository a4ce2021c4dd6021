// kpScene: construction, set-up from the picture folders and object types,
// lookups, the object ids, and clean-up.
#include "playground/scene.h"

#include <algorithm>
#include <limits>

#include "engine/activation_record.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/files.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "playground/object_type.h"
#include "playground/picture.h"
#include "playground/scene_buffers.h"

namespace {

// Object ids are never reused while the library is loaded, so an id kept
// from an earlier run or set-up names nothing.
int32_t g_next_object_id = 1;

constexpr std::string_view kPictureExtension = ".bmp";

// The length test comes first because a name shorter than the extension would make the subtraction
// wrap round. For "a.BMP" the tail starts at 5 - 4 = 1 and matches whatever its case.
bool IsPictureFileName(std::string_view name) {
  return name.size() >= kPictureExtension.size() &&
         platform::EqualsNoCase(name.substr(name.size() - kPictureExtension.size()), kPictureExtension);
}

}  // namespace

kpScene::kpScene() {
  const std::unique_ptr<platform::DC> display = platform::DC::CreateInformation("DISPLAY");
  if (display != nullptr) display_bits_ = display->GetDeviceCaps(platform::kBitsPixel);
}

kpScene::~kpScene() { CleanUp(); }

kpScene* kpScene::Of(const kpActivationRecord* record) {
  return record != nullptr ? Of(record->GetRunTime()) : nullptr;
}

kpScene* kpScene::Of(kpRunTime* run_time) {
  // A run time whose scene is of another class gives null as well, so callers such as the
  // playground commands test the result before they use it.
  return run_time != nullptr ? dynamic_cast<kpScene*>(run_time->GetScene()) : nullptr;
}

// ---- Set-up -----------------------------------------------------------------------

platform::Rect kpSceneClientRect(platform::WindowHandle window) {
  platform::Rect rect;
  // A missing or stale window is a playground of 0 by 0.
  if (window == nullptr || !platform::GetClientRect(window, &rect)) return {};
  return rect;
}

// Each side is held to 0..kMaxBufferSide on its own, so the buffers can be smaller than the client
// area but never larger.
platform::Size kpSceneBufferSize(const platform::Rect& client) {
  const auto side = [](int32_t extent) { return std::clamp<int32_t>(extent, 0, kpScene::kMaxBufferSide); };
  return {side(client.Width()), side(client.Height())};
}

// Without a reference context there is no display format to copy, so the bitmap gets one plane of
// 32 bits.
std::shared_ptr<platform::Bitmap> kpSceneBuffer(const platform::DC* reference, int32_t width, int32_t height) {
  if (reference != nullptr) return platform::CreateCompatibleBitmap(*reference, width, height);
  return platform::CreateBitmap(width, height, 1, 32);
}

// The shown list and the id map hold plain pointers into objects_, and the object types point into
// pictures_, so the holders are emptied before the owners. front_key_ is not reset: later objects
// simply go on from higher keys.
void kpScene::FreeAll() {
  shown_.clear();
  layers_.clear();
  objects_by_id_.clear();
  objects_.clear();
  has_objects_ = false;
  object_types_.clear();
  object_type_index_.clear();
  pictures_.clear();
  picture_index_.clear();
  composite_dc_.reset();
  stretched_dc_.reset();
  background_dc_.reset();
  has_rects_ = false;
  client_ = {};
  dirty_ = {};
  palette_.reset();
}

void kpScene::Init(const std::vector<kpObjectTypeSetup>& object_types, const std::vector<std::string>& picture_folders,
                   platform::WindowHandle window, int32_t check_flag) {
  // Stays 0 until the last step, so a set-up broken off by an exception leaves the scene marked as
  // not initialised.
  initialised_ = 0;
  FreeAll();
  palette_installed_ = 0;
  saved_window_state_ = -1;
  window_ = window;
  // A move or resize that was asked for earlier and still waits for a draw is dropped here.
  pending_resize_ = 0;
  pending_move_ = 0;

  dirty_ = {};
  client_ = kpSceneClientRect(window);
  has_rects_ = true;

  const platform::Size buffers = kpSceneBufferSize(client_);
  const std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window);
  composite_dc_ = platform::DC::CreateCompatible(window_dc.get());
  stretched_dc_ = platform::DC::CreateCompatible(window_dc.get());
  background_dc_ = platform::DC::CreateCompatible(window_dc.get());
  for (platform::DC* dc : {composite_dc_.get(), stretched_dc_.get(), background_dc_.get()}) {
    dc->SaveDC();
    dc->SelectBitmap(kpSceneBuffer(window_dc.get(), buffers.cx, buffers.cy));
    platform::FillRect(*dc, client_, platform::kWhite);
  }
  background_dc_->SelectedBitmap()->SetDimension(buffers);

  // Pictures come before object types, because each type looks its picture up by name and keeps a
  // pointer to it.
  LoadPictures(picture_folders, check_flag);
  LoadObjectTypes(object_types);
  has_objects_ = true;
  initialised_ = 1;
}

void kpScene::LoadPictures(const std::vector<std::string>& folders, int32_t names_only) {
  pictures_.clear();
  // Every load starts with a full budget, which the pictures of all its folders then share.
  picture_pixels_ = kpPixelBudget();
  picture_index_.clear();
  for (const std::string& folder : folders) {
    // Regular files only, in byte order of their names; a folder that cannot
    // be read adds nothing.
    for (const std::string& name : platform::ListRegularFiles(folder)) {
      // The index is keyed by lower-cased name, so "Ball.bmp" in a second folder is skipped when
      // "ball.bmp" came from the first.
      if (!IsPictureFileName(name)) continue;
      // The first folder that holds a name wins.
      if (IsPictureLoaded(name)) continue;
      // A picture whose file fails to load is still added, 0 by 0. It keeps its name and index,
      // and it still hides a file of the same name in a later folder.
      pictures_.push_back(std::make_unique<kpPicture>(folder, name, names_only, window_, &picture_pixels_));
      picture_index_.emplace(pictures_.back()->Name(), PictureCount() - 1);
    }
  }
}

bool kpScene::IsPictureLoaded(std::string_view file_name) const {
  return picture_index_.count(platform::ToLower(file_name)) != 0;
}

void kpScene::LoadObjectTypes(const std::vector<kpObjectTypeSetup>& records) {
  object_types_.clear();
  object_type_index_.clear();
  for (const kpObjectTypeSetup& record : records) {
    // A type whose picture is not there is dropped; later types move up.
    const int32_t picture = FindPicture(record.picture);
    if (picture < 0) continue;
    // With three records of which the second has no picture, the third gets index 1, so an index
    // here need not be the record's position in the setup list.
    object_types_.push_back(std::make_unique<kpObjectType>(record.name, record.click_task, record.ctrl_click_task,
                                                           record.x, record.y, pictures_[picture].get()));
    // emplace keeps the first entry for a name: a later type with the same name can be reached by
    // its index but not by FindObjectType.
    object_type_index_.emplace(object_types_.back()->GetName(), ObjectTypeCount() - 1);
  }
}

// ---- Clean-up ---------------------------------------------------------------------

void kpScene::CleanUp() {
  initialised_ = 0;
  FreeAll();
  if (window_ != nullptr) {
    if (const std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window_)) {
      window_dc->RestoreDC(saved_window_state_);
    }
  }
}

void* kpScene::RestorePalettes() { return nullptr; }

// ---- Click processes --------------------------------------------------------------

void kpScene::ClickProcessEnded(int32_t object_id, int32_t ctrl) {
  // The process knows its object by id, not by pointer, so a notice that arrives after the objects
  // were freed finds nothing and is ignored.
  if (kpObject* object = FindObject(object_id)) object->ClearClickProcess(ctrl);
}

void kpScene::ClickProcessRemoved(int32_t object_id, int32_t ctrl, const kpProcess* process) {
  if (kpObject* object = FindObject(object_id)) object->ClearClickProcess(ctrl, process);
}

// ---- Lookups ------------------------------------------------------------------------

kpPicture* kpScene::GetPicture(int32_t index) const {
  // The -1 that FindPicture gives for an unknown name ends here as null.
  if (index < 0 || index >= PictureCount()) return nullptr;
  return pictures_[static_cast<size_t>(index)].get();
}

kpObjectType* kpScene::GetObjectType(int32_t index) const {
  if (index < 0 || index >= ObjectTypeCount()) return nullptr;
  return object_types_[static_cast<size_t>(index)].get();
}

// The string belongs to the picture, so the pointer is good only until the pictures are cleared.
const std::string* kpScene::GetPictureName(int32_t index) {
  const kpPicture* picture = GetPicture(index);
  return picture != nullptr ? &picture->Name() : nullptr;
}

int32_t kpScene::FindPicture(std::string_view name) {
  const auto it = picture_index_.find(platform::ToLower(name));
  return it == picture_index_.end() ? -1 : it->second;
}

const std::string* kpScene::GetObjectTypeName(int32_t index) {
  const kpObjectType* type = GetObjectType(index);
  return type != nullptr ? &type->GetName() : nullptr;
}

int32_t kpScene::FindObjectType(std::string_view name) {
  const auto it = object_type_index_.find(platform::ToLower(name));
  return it == object_type_index_.end() ? -1 : it->second;
}

// ---- Objects by id ----------------------------------------------------------------

kpObject* kpScene::FindObject(int32_t id) const {
  const auto found = objects_by_id_.find(id);
  return found != objects_by_id_.end() ? found->second : nullptr;
}

kpObject* kpScene::NewObject(int32_t object_type_index) {
  kpObjectType* type = GetObjectType(object_type_index);
  if (type == nullptr || !has_objects_) return nullptr;
  // The limit is on the length of the list, so killed objects that are still in it count too.
  if (objects_.size() >= static_cast<size_t>(kMaxObjects)) {
    throw kpRuntimeException(kpRuntimeException::kLowGraphicsMemory);
  }
  // Ids run out only after 2^31 objects; none is ever handed out twice.
  if (g_next_object_id == std::numeric_limits<int32_t>::max()) return nullptr;
  auto object = std::make_unique<kpObject>(type, g_next_object_id++, static_cast<kpObjectWatcher*>(this));
  kpObject* made = object.get();
  // The new key is higher than any given out before, so appending to objects_ keeps that list
  // sorted, as the binary search in PositionOf needs. The object enters shown_ only through
  // VisibilityChanged.
  made->SetStackKey(++front_key_);
  objects_by_id_.emplace(made->GetId(), made);
  objects_.push_back(std::move(object));
  return made;
}

int32_t kpScene::CountObjects() const { return has_objects_ ? static_cast<int32_t>(objects_.size()) : 0; }

kpObject* kpScene::GetObjectAt(int32_t position) const {
  if (!has_objects_ || position < 0 || position >= static_cast<int32_t>(objects_.size())) return nullptr;
  return objects_[static_cast<size_t>(position)].get();
}

namespace {

bool KeyBefore(const kpObject* object, int64_t key) { return object->GetStackKey() < key; }
bool OwnedKeyBefore(const std::unique_ptr<kpObject>& object, int64_t key) { return KeyBefore(object.get(), key); }

}  // namespace

int32_t kpScene::PositionOf(const kpObject* object) const {
  if (object == nullptr) return -1;
  // The list is in the order of the stacking keys.
  const auto found = std::lower_bound(objects_.begin(), objects_.end(), object->GetStackKey(), OwnedKeyBefore);
  // lower_bound finds the first key that is not smaller, which may belong to another object, so
  // the pointer decides. With keys 3, 5, 9 the owner of 5 is at position 1, and an object outside
  // the list gives -1.
  return found != objects_.end() && found->get() == object ? static_cast<int32_t>(found - objects_.begin()) : -1;
}

// Keeps shown_ equal to the visible objects in key order; a call that changes nothing leaves it
// alone. With keys 2 and 7 shown, an object of key 5 goes in between them. The search relies on
// the key being the one the object was listed under; Restack deals with a changed key.
void kpScene::VisibilityChanged(kpObject& object) {
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), object.GetStackKey(), KeyBefore);
  const bool listed = at != shown_.end() && *at == &object;
  if (object.IsVisible() && !listed) shown_.insert(at, &object);
  if (!object.IsVisible() && listed) shown_.erase(at);
}

void kpScene::Restack(kpObject& object) {
  // The object already has its new key while it sits in its old slot, so a binary search could
  // miss it; the pointer is looked for instead. A hidden object is not listed and gets its place
  // when it is shown.
  const auto listed = std::find(shown_.begin(), shown_.end(), &object);
  if (listed == shown_.end()) return;
  // It is taken out first so that the search below runs over a sorted list. If key 2 of 2, 5, 7
  // became 8, the rest is 5, 7 and the object goes to the end.
  shown_.erase(listed);
  shown_.insert(std::lower_bound(shown_.begin(), shown_.end(), object.GetStackKey(), KeyBefore), &object);
}
