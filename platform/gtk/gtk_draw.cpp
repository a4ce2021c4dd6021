// The canvas: every window of a top-level window's tree drawn from the
// model, bottom of the z-order first, each inside its parent's client area.
// Frames, caption bars, statics and push buttons are drawn in the grey
// three-dimensional look of the window system the run time was made for;
// client surfaces are shown as they are; an edit is its text view's turn.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "platform/graphics_bitmap.h"
#include "platform/gtk/gtk_view.h"
#include "platform/text.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"

namespace platform::gtk {
namespace {

constexpr Color kFace = 0xC0C0C0;
constexpr Color kShadow = 0x808080;
constexpr Color kHighlight = 0xFFFFFF;
constexpr Color kDarkShadow = 0x000000;
constexpr Color kCaptionBar = 0x000080;
constexpr Color kCaptionText = 0xFFFFFF;
constexpr Color kText = 0x000000;
constexpr Color kGreyText = 0x808080;
// Text heights in pixels: captions bold, statics and buttons plain.
constexpr int kCaptionFontPx = 11;
constexpr int kTextFontPx = 11;

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0); }

void Fill(cairo_t* cr, const Rect& r, Color c) {
  if (r.IsEmpty()) return;
  SetColor(cr, c);
  cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
  cairo_fill(cr);
}

void Clip(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
  cairo_clip(cr);
}

// A one-pixel bevel inside the rectangle: top and left in one colour, bottom and right in the other.
void Bevel(cairo_t* cr, const Rect& r, Color top_left, Color bottom_right) {
  if (r.IsEmpty()) return;
  Fill(cr, {r.left, r.top, r.right, r.top + 1}, top_left);
  Fill(cr, {r.left, r.top, r.left + 1, r.bottom}, top_left);
  Fill(cr, {r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  Fill(cr, {r.right - 1, r.top, r.right, r.bottom}, bottom_right);
}

Rect Inset(const Rect& r, int32_t by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

enum class Align { kTopLeft, kCentre, kMiddleLeft };

void Text(cairo_t* cr, std::string_view text_1252, const Rect& box, Color color, bool bold, Align align) {
  if (text_1252.empty() || box.IsEmpty()) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  pango_font_description_set_absolute_size(font, (bold ? kCaptionFontPx : kTextFontPx) * PANGO_SCALE);
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  const std::string text = Utf8From1252(text_1252);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  pango_layout_set_width(layout, box.Width() * PANGO_SCALE);
  if (align == Align::kTopLeft) {
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  } else {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, align == Align::kCentre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
  }
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  const int y = align == Align::kTopLeft ? box.top : box.top + (box.Height() - height) / 2;
  cairo_save(cr);
  Clip(cr, box);
  SetColor(cr, color);
  cairo_move_to(cr, box.left, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

// The frame of the window's style around its client area, and its caption bar.
void DrawFrame(cairo_t* cr, const ModelWindow& w, const Rect& rect) {
  const uint32_t style = w.style;
  if ((style & kWsCaption) == kWsCaption || (style & kWsDlgFrame)) {
    Fill(cr, rect, kFace);
    Bevel(cr, rect, kFace, kDarkShadow);
    Bevel(cr, Inset(rect, 1), kHighlight, kShadow);
    if ((style & kWsCaption) == kWsCaption) {
      const Rect bar{rect.left + kDialogFrameWidth, rect.top + kDialogFrameWidth, rect.right - kDialogFrameWidth,
                     rect.top + kDialogFrameWidth + kCaptionHeight};
      Fill(cr, bar, kCaptionBar);
      Text(cr, w.text, {bar.left + 3, bar.top, bar.right - 2, bar.bottom}, kCaptionText, true, Align::kMiddleLeft);
    }
  } else if (style & kWsBorder) {
    Bevel(cr, rect, kDarkShadow, kDarkShadow);
  }
}

void DrawPushButton(cairo_t* cr, const ModelWindow& w, const Rect& client) {
  Fill(cr, client, kFace);
  if (w.pressed) {
    Bevel(cr, client, kDarkShadow, kDarkShadow);
    Bevel(cr, Inset(client, 1), kShadow, kFace);
  } else {
    Bevel(cr, client, kHighlight, kDarkShadow);
    Bevel(cr, Inset(client, 1), kFace, kShadow);
  }
  Rect label = Inset(client, 2);
  if (w.pressed) label.Offset(1, 1);
  Text(cr, w.text, label, (w.style & kWsDisabled) ? kGreyText : kText, false, Align::kCentre);
}

// The client surface as it is, pixel for pixel (nearest pixel when the view is scaled).
void DrawSurface(cairo_t* cr, const ModelWindow& w, const Rect& client) {
  Bitmap* surface = w.surface.get();
  Color* pixels = surface != nullptr && !surface->IsEmpty() ? surface->ColorRow(0) : nullptr;
  if (pixels == nullptr) {
    Fill(cr, client, kHighlight);
    return;
  }
  if (surface->Width() < client.Width() || surface->Height() < client.Height()) Fill(cr, client, kHighlight);
  // The rows follow each other, Width() colours each.
  cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                               CAIRO_FORMAT_RGB24, surface->Width(),
                                                               surface->Height(), surface->Width() * 4);
  cairo_set_source_surface(cr, image, client.left, client.top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, client.left, client.top, std::min(client.Width(), surface->Width()),
                  std::min(client.Height(), surface->Height()));
  cairo_fill(cr);
  cairo_surface_destroy(image);
}

}  // namespace

gboolean GtkView::OnDraw(GtkWidget* canvas, cairo_t* cr, gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  for (const auto& [id, top] : view->top_levels_) {
    if (top.canvas != canvas) continue;
    const ModelWindow* w = view->Find(id);
    if (w == nullptr) break;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const Rect clip{static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2 + 0.999),
                    static_cast<int32_t>(y2 + 0.999)};
    const Size size = view->model_->ClientSize(*w);
    view->DrawTree(cr, *w, {0, 0, size.cx, size.cy}, clip);
    break;
  }
  // The canvas's children are drawn in their turn above, not again by GTK.
  return TRUE;
}

void GtkView::DrawWindow(cairo_t* cr, const ModelWindow& w, const Rect& rect, const Rect& client) const {
  if (w.parent != 0) DrawFrame(cr, w, rect);
  cairo_save(cr);
  // The edit's widget covers its window rectangle, its scroll bar included.
  Clip(cr, w.kind == WindowKind::kEdit ? rect : client);
  switch (w.kind) {
    case WindowKind::kEdit:
      if (auto edit = edits_.find(w.id); edit != edits_.end()) {
        auto top = top_levels_.find(edit->second.top_level);
        if (top != top_levels_.end() && gtk_widget_get_visible(edit->second.scroller)) {
          gtk_container_propagate_draw(GTK_CONTAINER(top->second.canvas), edit->second.scroller, cr);
        }
      }
      break;
    case WindowKind::kStatic:
      Fill(cr, client, kFace);
      Text(cr, w.text, client, kText, false, Align::kTopLeft);
      break;
    case WindowKind::kPushButton:
      DrawPushButton(cr, w, client);
      break;
    case WindowKind::kGeneric:
    case WindowKind::kBitmapButton:
      DrawSurface(cr, w, client);
      break;
  }
  cairo_restore(cr);
}

void GtkView::DrawTree(cairo_t* cr, const ModelWindow& w, const Rect& client, const Rect& clip) const {
  if (w.parent == 0) DrawWindow(cr, w, client, client);
  const Rect inside = Intersect(clip, client);
  if (inside.IsEmpty()) return;
  // Children from the bottom of the z-order up, each inside this client area.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    const ModelWindow* child = Find(*it);
    if (child == nullptr || !(child->style & kWsVisible)) continue;
    Rect rect = child->rect;
    rect.Offset(client.left, client.top);
    if (Intersect(rect, inside).IsEmpty()) continue;
    const FrameInsets frame = WindowFrame(child->style);
    const Size size = model_->ClientSize(*child);
    const Rect child_client{rect.left + frame.left, rect.top + frame.top, rect.left + frame.left + size.cx,
                            rect.top + frame.top + size.cy};
    cairo_save(cr);
    Clip(cr, inside);
    DrawWindow(cr, *child, rect, child_client);
    DrawTree(cr, *child, child_client, inside);
    cairo_restore(cr);
  }
}

}  // namespace platform::gtk
