// Input at a top-level GtkWindow, handed to the window model: the mouse
// through a capture-phase gesture (no widget below sees it), keys as virtual
// keys with the shift and control state, and typed characters from an input
// method (compose and dead keys) or, for the keys no input method types, as
// control characters (ControlCharacterOf: Enter 13, Escape 27, backspace 8, tab 9, ...).
#include <gtk/gtk.h>

#include <cmath>
#include <string>

#include "platform/gtk/gtk_desktop.h"
#include "platform/gtk/gtk_view.h"
#include "platform/gtk/key_codes.h"
#include "platform/text.h"
#include "platform/window_model/window_model.h"

namespace platform::gtk {
namespace {

uint32_t ModifiersOf(guint state) {
  uint32_t modifiers = 0;
  if (state & GDK_SHIFT_MASK) modifiers |= kModShift;
  if (state & GDK_CONTROL_MASK) modifiers |= kModControl;
  return modifiers;
}

// The key value of the event's key without shift or other levels.
guint UnshiftedKeyval(GtkWidget* widget, const GdkEventKey* event) {
  guint keyval = 0;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(widget));
  if (!gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, static_cast<GdkModifierType>(0),
                                           event->group, &keyval, nullptr, nullptr, nullptr)) {
    keyval = event->keyval;
  }
  return keyval;
}

}  // namespace

uintptr_t GtkView::TopLevelOfWidget(GtkWidget* widget) const {
  GtkWidget* window = gtk_widget_get_toplevel(widget);
  for (const auto& [id, top] : top_levels_) {
    if (top.window == window) return id;
  }
  return 0;
}

void GtkView::ConnectInput(TopLevel& top, uintptr_t /*id*/) {
  gtk_widget_add_events(top.window, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_BUTTON_PRESS_MASK |
                                        GDK_BUTTON_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(top.window, "key-press-event", AsCallback(&GtkView::OnKey), this);
  g_signal_connect(top.window, "key-release-event", AsCallback(&GtkView::OnKey), this);
  g_signal_connect(top.window, "focus-out-event", AsCallback(&GtkView::OnFocusOut), this);
  g_signal_connect(top.window, "delete-event", AsCallback(&GtkView::OnDelete), this);

  top.mouse = gtk_gesture_multi_press_new(top.window);
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(top.mouse), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(top.mouse), GTK_PHASE_CAPTURE);
  g_signal_connect(top.mouse, "pressed", AsCallback(&GtkView::OnPressed), this);
  g_signal_connect(top.mouse, "released", AsCallback(&GtkView::OnReleased), this);

  top.input_method = gtk_im_multicontext_new();
  g_signal_connect(top.input_method, "commit", AsCallback(&GtkView::OnCommit), this);
  GtkIMContext* input_method = top.input_method;
  g_signal_connect_swapped(top.window, "realize", G_CALLBACK(+[](GtkIMContext* context, GtkWidget* window) {
                             gtk_im_context_set_client_window(context, gtk_widget_get_window(window));
                           }),
                           input_method);
  g_signal_connect(top.window, "focus-in-event", AsCallback(+[](GtkWidget*, GdkEventFocus*, gpointer context) {
                     gtk_im_context_focus_in(GTK_IM_CONTEXT(context));
                     return FALSE;
                   }),
                   input_method);
}

void GtkView::Mouse(GtkGestureMultiPress* gesture, double x, double y, bool down) {
  // Every press and release is the model's: no widget below takes it.
  gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
  const guint number = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
  if (number != GDK_BUTTON_PRIMARY && number != GDK_BUTTON_SECONDARY) return;
  GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
  const uintptr_t id = TopLevelOfWidget(window);
  auto top = top_levels_.find(id);
  if (top == top_levels_.end()) return;
  int cx = 0;
  int cy = 0;
  gtk_widget_translate_coordinates(window, top->second.canvas, static_cast<int>(std::floor(x)),
                                   static_cast<int>(std::floor(y)), &cx, &cy);
  GdkModifierType state = static_cast<GdkModifierType>(0);
  gtk_get_current_event_state(&state);
  const MouseButton button = number == GDK_BUTTON_PRIMARY ? MouseButton::kLeft : MouseButton::kRight;
  const uint32_t modifiers = ModifiersOf(state);
  Deliver([this, id, cx, cy, button, modifiers, down] {
    model_->AdvanceTime(Now());
    if (down) {
      model_->MouseDown(WindowModel::Handle(id), {cx, cy}, button, modifiers);
    } else {
      model_->MouseUp(WindowModel::Handle(id), {cx, cy}, button, modifiers);
    }
    AfterEvents();
  });
}

void GtkView::OnPressed(GtkGestureMultiPress* gesture, gint, gdouble x, gdouble y, gpointer view) {
  static_cast<GtkView*>(view)->Mouse(gesture, x, y, true);
}

void GtkView::OnReleased(GtkGestureMultiPress* gesture, gint, gdouble x, gdouble y, gpointer view) {
  static_cast<GtkView*>(view)->Mouse(gesture, x, y, false);
}

gboolean GtkView::OnKey(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  if (view->Holding()) {
    // Kept, with its window, until the busy time is over.
    auto held = std::shared_ptr<GdkEvent>(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)), gdk_event_free);
    auto holder = std::shared_ptr<GtkWidget>(GTK_WIDGET(g_object_ref(widget)), g_object_unref);
    view->Deliver([view, held, holder] { OnKey(holder.get(), &held->key, view); });
    return TRUE;
  }
  auto top = view->top_levels_.find(view->TopLevelOfWidget(widget));
  if (top == view->top_levels_.end()) return TRUE;
  const bool press = event->type == GDK_KEY_PRESS;
  const uint32_t modifiers = ModifiersOf(event->state);
  // Keys with Alt belong to the system, not to the window.
  const bool system_key = (event->state & GDK_MOD1_MASK) != 0;
  const uint32_t virtual_key = VirtualKeyOf(UnshiftedKeyval(widget, event));
  view->model_->AdvanceTime(view->Now());
  if (press) {
    if (virtual_key != 0 && !system_key) view->model_->KeyDown(virtual_key, modifiers);
    const bool typed = gtk_im_context_filter_keypress(top->second.input_method, event);
    if (!typed && !system_key) {
      const bool control = (event->state & GDK_CONTROL_MASK) != 0;
      uint8_t character = ControlCharacterOf(event->keyval, control);
      if (character == 0 && !control) {
        // A key the input method left alone that still types a character.
        const gunichar code = gdk_keyval_to_unicode(event->keyval);
        if (code >= 0x20 && code != 0x7F) {
          gchar utf8[8] = {};
          const std::string text = Cp1252FromUtf8(std::string_view(utf8, g_unichar_to_utf8(code, utf8)));
          if (text.size() == 1) character = static_cast<uint8_t>(text[0]);
        }
      }
      if (character != 0) view->model_->TypeCharacter(character, modifiers);
    }
  } else {
    gtk_im_context_filter_keypress(top->second.input_method, event);
    if (virtual_key != 0) view->model_->KeyUp(virtual_key, modifiers);
  }
  view->AfterEvents();
  // No widget handles keys of its own: the model's edit does the editing.
  return TRUE;
}

void GtkView::OnCommit(GtkIMContext*, gchar* text, gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  // Characters outside code page 1252 become '?'.
  view->Deliver([view, typed = Cp1252FromUtf8(text != nullptr ? text : "")] {
    for (char c : typed) view->model_->TypeCharacter(static_cast<uint8_t>(c), 0);
  });
}

gboolean GtkView::OnFocusOut(GtkWidget* widget, GdkEventFocus*, gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  auto top = view->top_levels_.find(view->TopLevelOfWidget(widget));
  if (top != view->top_levels_.end()) gtk_im_context_focus_out(top->second.input_method);
  // Keys let go while another window had the keyboard would stay down.
  view->Deliver([view] { view->model_->ReleaseAllKeys(); });
  return FALSE;
}

gboolean GtkView::OnDelete(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  const uintptr_t id = view->TopLevelOfWidget(widget);
  if (view->close_handler_) {
    view->close_handler_(WindowModel::Handle(id));
  } else {
    Quit();
  }
  // The window stays until the model's window is destroyed.
  return TRUE;
}

}  // namespace platform::gtk
