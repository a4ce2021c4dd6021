// kpScene: the playground scene of a running Kelpie program. It holds the
// program's pictures, its object types and its live objects, and draws them
// into the playground window through three off-screen buffers: the background
// picture at its own size, the background stretched to the window's client
// size, and the composite of the stretched background and the visible
// objects. Every change of what the playground shows adds its area to the
// dirty rectangle; a partial draw recomposes and copies only that rectangle,
// a full draw copies the whole composite.
//
// The run-time manager owns the scene (through kpSceneInterface); commands
// reach it through the task call they run on (kpScene::Of(record)), the
// exports through the library's run time. Objects are named
// outside the scene by ids (the number word of an Object value); FindObject
// turns an id into the live object and refuses unknown and stale ones.
//
// Object operations that check for killed objects treat a null object as a
// killed one (kObjectInACDead, or kObjectInBoxDead for the second object), so a command may
// pass FindObject's answer straight on. The edge, order and debugger
// operations answer 0 for a null object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene_interface.h"
#include "platform/graphics_draw.h"
#include "platform/graphics_palette.h"
#include "platform/name_hash.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "playground/object.h"
#include "playground/pixel_budget.h"

class kpActivationRecord;
class kpObjectType;
class kpPicture;
class kpProcess;
class kpRunTime;

namespace platform {
class DC;
}

class kpScene : public kpSceneInterface, private kpObjectWatcher {
 public:
  // Limits of the playground's place and size.
  static constexpr int32_t kMaxCoordinate = 32767;
  static constexpr int32_t kMinPlaygroundSide = 50;
  // The off-screen buffers are at most this wide and high. A larger
  // playground keeps its size (the window and the GET commands see it), but
  // only the part inside the buffers is drawn.
  static constexpr int32_t kMaxBufferSide = 4096;
  // The most objects one run may make (killed ones count: they stay).
  static constexpr int32_t kMaxObjects = 1000000;

  // Nothing to draw until Init; reads the display's bits per pixel.
  kpScene();
  ~kpScene() override;

  // The scene of a run time, or of the run time a task call runs in; null
  // when there is none or it is no kpScene.
  static kpScene* Of(kpRunTime* run_time);
  static kpScene* Of(const kpActivationRecord* record);

  // ---- Set-up, clean-up, lookups (the run-time manager's interface) ----
  void Init(const std::vector<kpObjectTypeSetup>& object_types, const std::vector<std::string>& picture_folders,
            platform::WindowHandle window, int32_t check_flag) override;
  void CleanUp() override;
  // Always null: the scene keeps no palette to restore.
  void* RestorePalettes() override;
  void ClickProcessEnded(int32_t object_id, int32_t ctrl) override;
  void ClickProcessRemoved(int32_t object_id, int32_t ctrl, const kpProcess* process) override;
  const std::string* GetPictureName(int32_t index) override;
  int32_t FindPicture(std::string_view name) override;
  const std::string* GetObjectTypeName(int32_t index) override;
  int32_t FindObjectType(std::string_view name) override;
  bool HasObject(int32_t id) const override;
  int32_t GetObjectNameById(int32_t id, int32_t kind, char* buffer, int32_t length) const override;
  int32_t GetObjectLocationById(int32_t id, int32_t* x, int32_t* y) const override;
  int32_t GetObjectIsKilledById(int32_t id, int32_t* flag) const override;
  int32_t GetObjectIsVisibleById(int32_t id, int32_t* flag) const override;
  int32_t SetObjectPictureById(int32_t id, std::string_view picture_name) override;
  int32_t SetObjectXLocById(int32_t id, int32_t x) override;
  int32_t SetObjectYLocById(int32_t id, int32_t y) override;
  int32_t SetObjectIsVisibleById(int32_t id, int32_t flag) override;
  int32_t SetObjectIsKilledById(int32_t id, int32_t flag) override;

  bool IsInitialised() const { return initialised_ != 0; }
  int32_t PictureCount() const { return static_cast<int32_t>(pictures_.size()); }
  kpPicture* GetPicture(int32_t index) const;
  int32_t ObjectTypeCount() const { return static_cast<int32_t>(object_types_.size()); }
  kpObjectType* GetObjectType(int32_t index) const;

  // ---- Drawing and input (the pw_ exports) ----
  // Partial (full 0): recomposes and copies the dirty rectangle, hands it
  // back (unclipped; empty when nothing was drawn) and empties it. Full (1):
  // copies the whole composite and hands back the client rectangle. Pending
  // playground geometry is applied first.
  // 1 when it ran (and set *out), 0 before Init and after CleanUp.
  int32_t Draw(platform::WindowHandle window, platform::Rect* out, int32_t full);
  // Offers the click to the objects from the front to the back.
  void DoClick(int32_t x, int32_t y, int32_t ctrl);
  void SetWindow(platform::WindowHandle window) { window_ = window; }
  platform::WindowHandle GetWindow() const { return window_; }
  // Merges an area into the dirty rectangle (not clipped to the client area).
  void AddDirtyArea(const platform::Rect& area);
  const platform::Rect& GetDirtyRect() const { return dirty_; }
  const platform::Rect& GetClientRect() const { return client_; }
  // The size of the off-screen buffers: the client size, at most
  // kMaxBufferSide across and down; 0 by 0 before Init and after CleanUp.
  platform::Size GetBufferSize() const;

  // ---- Background and imprint ----
  // Installs the listed picture as the background, stretched to the client
  // size; the whole playground is redrawn at the next draw. Nothing for an
  // index outside the picture list.
  void SetBackground(int32_t picture_index);
  // Draws the visible object into the background for good. 0.
  int32_t ImprintObject(kpObject* object);

  // ---- Playground window geometry (applied at the next draw) ----
  // Out of range: the "Parameter out of range" message box, nothing stored.
  void PlacePlayground(int32_t x, int32_t y);
  void ResizePlayground(int32_t width, int32_t height);
  // The pending size while a resize waits; else the client size; 0 by 0 without a window.
  void GetPlaygroundSize(platform::Size* size) const;
  // The pending place while a move waits; else the window's left and top in
  // its parent's client coordinates; (0, 0) without a window.
  void GetPlaygroundPlace(platform::Point* point) const;
  // The window's rectangle, in its parent's client coordinates when it has a parent.
  bool GetWindowRectInParent(platform::Rect* rect) const;
  void ApplyPendingResize(platform::WindowHandle window);
  void ApplyPendingMove(platform::WindowHandle window);

  // ---- Objects ----
  // The live object of an id; null for an id that names none (unknown, or
  // gone with a clean-up or set-up).
  kpObject* FindObject(int32_t id) const;
  // A new hidden object of the type, in front of every older one; null for an
  // index outside the object-type list. Objects stay until the clean-up, so a
  // program that keeps making them would exhaust memory: when the list holds
  // kMaxObjects, kLowGraphicsMemory instead.
  kpObject* NewObject(int32_t object_type_index);
  // 0 when the object was made from the type at that index, else -1. kObjectInACDead when killed.
  int32_t CompareObjectType(kpObject* object, int32_t object_type_index);
  // 0 for the same object, else -1. kObjectInACDead (first killed), kObjectInBoxDead (second killed).
  int32_t CompareObjects(kpObject* object, kpObject* other);
  // 1 touching, 0 not. kObjectInACDead and kObjectInBoxDead.
  int32_t Touching(kpObject* object, kpObject* other);
  // 1 (the area is added also for a hidden object); 0 and nothing changed for
  // an index outside the picture list. kObjectInACDead when killed.
  int32_t MorphObject(kpObject* object, int32_t picture_index);
  // 1 when the object is visible (area added), 0 when hidden. kObjectInACDead when killed.
  int32_t PlaceObject(kpObject* object, int32_t x, int32_t y);
  int32_t MoveObject(kpObject* object, int32_t dx, int32_t dy);
  // 0 when already visible; else shows it (kObjectInACDead when killed), 1.
  int32_t ShowObject(kpObject* object);
  // 0 when already hidden (killed objects included); else hides it, 1.
  int32_t HideObject(kpObject* object);
  // Kills it (kObjectInACDead when killed already); 1 when it was visible, else 0.
  int32_t KillObject(kpObject* object);
  // 1 when the stacking order changed; no killed check.
  int32_t BringObjectToFront(kpObject* object);
  int32_t SendObjectToBack(kpObject* object);
  // Edges of the object's rectangle (right and bottom one past the last
  // pixel); no killed check; 0 for a null object.
  int32_t GetObjectLeft(kpObject* object) const;
  int32_t GetObjectRight(kpObject* object) const;
  int32_t GetObjectTop(kpObject* object) const;
  int32_t GetObjectBottom(kpObject* object) const;
  // 1 with *index := FindPicture of the current picture's name; 0 for a null object.
  int32_t GetObjectPictureIndex(kpObject* object, int32_t* index);
  // Objects in the list, killed ones included; 0 without a list.
  int32_t CountObjects() const;
  // The object at that list position (0 the back); null outside the list.
  kpObject* GetObjectAt(int32_t position) const;

  // ---- Debugger accessors (0 for a null object, doing nothing) ----
  int32_t GetObjectInfo(kpObject* object, kpObjectInfo* record) const;
  // The name of `kind`: 0 picture, 1 object type, 2 click task, 3 click
  // process, 4 ctrl-click task, 5 ctrl-click process. Clears `length` bytes
  // of the buffer, copies like strncpy and returns the full length; 0 for a
  // null object or another kind.
  int32_t GetObjectName(kpObject* object, char* buffer, int32_t length, int32_t kind) const;
  int32_t GetObjectLocation(kpObject* object, int32_t* x, int32_t* y) const;
  int32_t GetObjectIsKilled(kpObject* object, int32_t* flag) const;
  int32_t GetObjectIsVisible(kpObject* object, int32_t* flag) const;
  // 1 done; 0 when no picture has that name. kObjectInACDead when killed.
  int32_t SetObjectPicture(kpObject* object, std::string_view picture_name);
  // 1. kObjectInACDead when killed.
  int32_t SetObjectXLoc(kpObject* object, int32_t x);
  int32_t SetObjectYLoc(kpObject* object, int32_t y);
  // 1; no killed check.
  int32_t SetObjectIsKilled(kpObject* object, int32_t flag);
  int32_t SetObjectIsVisible(kpObject* object, int32_t flag);

 private:
  void FreeAll();
  void LoadPictures(const std::vector<std::string>& folders, int32_t names_only);
  bool IsPictureLoaded(std::string_view file_name) const;
  void LoadObjectTypes(const std::vector<kpObjectTypeSetup>& records);
  void RebuildBuffers(platform::WindowHandle window);
  // Recomposes the dirty part of the composite and, with a window context,
  // copies it there, row by row.
  void Recompose(platform::DC* window_dc);
  // The window's context with the scene's palette in use; null for a window that is gone.
  std::unique_ptr<platform::DC> WindowDC(platform::WindowHandle window) const;
  void CopyToWindow(platform::WindowHandle window, const platform::Rect& area);
  // (0, 0) to the buffers' size: the part of the client area that is drawn.
  platform::Rect BufferArea() const;
  void StretchBackground();
  void RangeMessage(int32_t command_id) const;
  // The object's position in the object list; -1 when it is not there.
  int32_t PositionOf(const kpObject* object) const;
  // Keeps the shown list: an object that became visible joins it at its
  // place in the stacking order, one that became hidden leaves it.
  void VisibilityChanged(kpObject& object) override;
  // An object whose stacking key changed takes its new place in the shown list.
  void Restack(kpObject& object);

  std::vector<std::unique_ptr<kpPicture>> pictures_;
  std::vector<std::unique_ptr<kpObjectType>> object_types_;
  // Lower-cased name -> the first picture and object type of that name.
  platform::NameMap<int32_t> picture_index_;
  platform::NameMap<int32_t> object_type_index_;
  // Back (0) to front, in ascending order of their stacking keys; killed
  // objects stay. Only meaningful while has_objects_.
  std::vector<std::unique_ptr<kpObject>> objects_;
  std::unordered_map<int32_t, kpObject*> objects_by_id_;
  // The visible objects, in the same order: all that draws and clicks walk,
  // so hidden and killed objects cost them nothing.
  std::vector<kpObject*> shown_;
  // The next stacking keys at the front and at the back.
  int64_t front_key_ = 0;
  int64_t back_key_ = 0;
  // The layers of the last recomposition (kept to spare an allocation a draw).
  std::vector<platform::Layer> layers_;
  // The decoded pixels left for the pictures of this set-up.
  kpPixelBudget picture_pixels_;
  bool has_objects_ = false;
  std::unique_ptr<platform::DC> background_dc_;
  std::unique_ptr<platform::DC> composite_dc_;
  std::unique_ptr<platform::DC> stretched_dc_;
  bool has_rects_ = false;  // the client and dirty rectangles exist (Init to CleanUp)
  platform::Rect client_;
  platform::Rect dirty_;
  int32_t initialised_ = 0;
  int32_t pending_width_ = 0;
  int32_t pending_height_ = 0;
  int32_t pending_resize_ = 0;
  int32_t pending_x_ = 0;
  int32_t pending_y_ = 0;
  int32_t pending_move_ = 0;
  platform::WindowHandle window_ = nullptr;
  std::shared_ptr<const platform::Palette> palette_;
  int32_t display_bits_ = 32;
  int32_t palette_installed_ = 0;
  int32_t saved_window_state_ = -1;
};
