// kpObject: a live playground item made from an object type. It has its own
// rectangle (the size of its current picture), its current picture, a visible
// flag and a killed mark, and it remembers the processes that its last click
// and ctrl-click started. Objects are named outside the scene by ids that are
// never reused while the library is loaded, so a stale id is refused.
//
// Every change of what the playground shows returns the area (playground
// client coordinates) that must be redrawn; the scene merges it into its
// dirty rectangle. Every change from Move to Kill raises kObjectInACDead
// when the object is already killed, before changing anything.
#pragma once

#include <cstdint>
#include <string>

#include "engine/debugger.h"
#include "platform/rect.h"

class kpObject;
class kpObjectType;
class kpPicture;
class kpProcess;

namespace platform {
class DC;
}

// Told when an object's visible flag changes: the scene keeps the list of
// the objects it draws and offers clicks to by it.
class kpObjectWatcher {
 public:
  virtual void VisibilityChanged(kpObject& object) = 0;

 protected:
  ~kpObjectWatcher() = default;
};

class kpObject {
 public:
  // Texts for a missing task or process.
  static constexpr const char* kNoTask = "<none>";
  static constexpr const char* kNotRunning = "<not currently running>";

  // Hidden, not killed, no processes; the type's picture at the type's x and
  // y. The watcher (if any) hears of every change of the visible flag.
  kpObject(kpObjectType* type, int32_t id, kpObjectWatcher* watcher = nullptr);
  kpObject(const kpObject&) = delete;
  kpObject& operator=(const kpObject&) = delete;

  int32_t GetId() const { return id_; }
  // The object's place in the stacking order, kept by the scene: a larger
  // key is further to the front.
  int64_t GetStackKey() const { return stack_key_; }
  void SetStackKey(int64_t key) { stack_key_ = key; }

  // A click at (x, y), playground client coordinates: 1 when the click is the
  // object's (visible, not killed, opaque under the point), else 0. Taking it
  // starts the type's click (ctrl 0) or ctrl-click (ctrl 1) task with the
  // object in the AC, or ends the process that the last such click started.
  int Click(int32_t x, int32_t y, int32_t ctrl);
  // The run time has removed `process`, the click (ctrl 0) or ctrl-click
  // (ctrl 1) process of this object: it is forgotten when it is the one the
  // object points to. A null process forgets whatever the object points to.
  void ClearClickProcess(int32_t ctrl, const kpProcess* process = nullptr);

  // Draws the picture at (x, y) through its mask: the destination stays where
  // the picture is transparent.
  static void DrawAt(platform::DC& destination, const kpPicture& picture, int32_t x, int32_t y);
  // When visible and meeting the clip: draws the part of the picture that lies
  // inside the clip rectangle, so that an object behind another never lands
  // over it outside the area being redrawn.
  void DrawClipped(platform::DC& destination, const platform::Rect& clip) const;
  // Whether DrawClipped would draw anything: visible, with a loaded picture.
  bool IsDrawable() const;
  // 1 when both objects are visible and an opaque pixel of each lies on the
  // same place; raises kObjectInACDead (this one killed) or kObjectInBoxDead (the other).
  int Touching(const kpObject& other) const;

  // The changes; each returns the area to redraw.
  platform::Rect Move(int32_t dx, int32_t dy);
  platform::Rect Morph(kpPicture* picture);  // new picture, same centre
  platform::Rect Place(int32_t x, int32_t y);
  platform::Rect SetVisible(int32_t flag);
  platform::Rect Kill();
  // Debugger changes; no killed check.
  platform::Rect SetVisibleUnchecked(int32_t flag);
  platform::Rect SetKilled(int32_t flag);

  const platform::Rect& GetRect() const { return position_; }
  int32_t GetLeft() const { return position_.left; }
  int32_t GetTop() const { return position_.top; }
  bool IsVisible() const { return visible_ != 0; }
  bool IsKilled() const { return killed_ != 0; }
  kpObjectType* GetType() const { return type_; }
  kpPicture* GetPicture() const { return picture_; }
  kpProcess* GetClickProcess() const { return click_process_; }
  kpProcess* GetCtrlClickProcess() const { return ctrl_click_process_; }

  std::string GetTypeName() const;
  std::string GetPictureName() const;
  // The task's name, kNoTask when the type has none.
  std::string GetClickTaskName() const;
  std::string GetCtrlClickTaskName() const;
  // The process's name, kNotRunning when the object knows of none.
  std::string GetClickProcessName() const;
  std::string GetCtrlClickProcessName() const;
  void GetInfo(kpObjectInfo* record) const;

 private:
  void CheckAlive() const;
  void SetVisibleFlag(int32_t flag);
  int ClickTask(int32_t task, kpProcess** process, int32_t ctrl);
  static std::string TaskName(int32_t task);

  int32_t id_;
  kpObjectWatcher* watcher_;
  int64_t stack_key_ = 0;
  kpObjectType* type_;
  kpPicture* picture_;
  kpProcess* click_process_ = nullptr;
  kpProcess* ctrl_click_process_ = nullptr;
  platform::Rect position_;
  int32_t visible_ = 0;
  int32_t killed_ = 0;
};

// The area of a change: the union of both rectangles, widened by 1 on every side.
platform::Rect kpChangedArea(const platform::Rect& before, const platform::Rect& after);
