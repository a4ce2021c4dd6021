// What a window model tells the view that shows it. The model
// (window_model.h) is the record of every window; a view mirrors it on a
// screen (or shows nothing) and feeds input and time back through the
// model's input calls. Every notification comes after the model has changed,
// on the thread that drives the model; a view reads what it needs from the
// model (WindowModel::Find) and must not change the model from inside a
// notification.
//
// The headless view (platform/headless/) ignores every notification and
// leaves time to the virtual clock (virtual_clock.h); the desktop view
// (platform/gtk/) redraws what changed and wakes for the next timer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {

class WindowModel;

class WindowView {
 public:
  virtual ~WindowView() = default;

  // The backend's name ("headless", "gtk").
  virtual std::string_view Name() const = 0;
  // True when the view drives the model's clock from real time; false when
  // only the virtual clock moves it.
  virtual bool RunsRealTime() const = 0;
  // The model this view shows, given once, before any window exists.
  virtual void Attach(WindowModel& /*model*/) {}

  // A window was made (it is in the model) or is about to go (still in the
  // model, its handlers already told).
  virtual void WindowCreated(WindowHandle /*window*/) {}
  virtual void WindowDestroyed(WindowHandle /*window*/) {}
  // The window's rectangle changed (old_rect: where it was, in its parent's
  // client coordinates, or on the screen for a top-level window), or its frame
  // did (old_rect equals the rectangle then).
  virtual void GeometryChanged(WindowHandle /*window*/, const Rect& /*old_rect*/) {}
  // The window moved in the z-order of its siblings.
  virtual void StackingChanged(WindowHandle /*window*/) {}
  // Visible or enabled state, style bits, or what a button shows changed.
  virtual void StateChanged(WindowHandle /*window*/) {}
  // The window's text changed; for an edit also its selection, caret,
  // scrolling or formatting rectangle.
  virtual void TextChanged(WindowHandle /*window*/) {}
  // Pixels of the window's client surface changed inside the area (client coordinates).
  virtual void SurfaceWritten(WindowHandle /*window*/, const Rect& /*area*/) {}
  // The keyboard focus moved (either may be null).
  virtual void FocusChanged(WindowHandle /*old_focus*/, WindowHandle /*new_focus*/) {}
  // The earliest timer is now due at that time of the model's clock (nothing: no timer is set).
  virtual void NextTimerChanged(std::optional<uint64_t> /*due_ms*/) {}
  // A window's update area became non-empty: the view should have the model
  // dispatch its paints (WindowModel::DispatchPendingPaints) when it is idle.
  virtual void PaintsPending() {}

  // A view with real time: the host asks for the event loop (WindowSystem::
  // RunEvents): handle real events for at most max_ms or until done() is
  // true, returning done(). Views on the virtual clock never get this call:
  // the model runs the virtual clock instead.
  virtual bool RunEvents(WindowModel& /*model*/, uint32_t /*max_ms*/, const std::function<bool()>& done) {
    return done();
  }
};

}  // namespace platform
