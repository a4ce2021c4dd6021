// kpScene: drawing into the playground window, recomposing the dirty part,
// rebuilding the buffers for a new client size, the background, imprints
// and clicks.
//
// The dirty rectangle is kept and handed back unclipped; the transfers use
// its part inside the off-screen buffers: the client area, or on a larger
// playground its top-left part of at most kpScene::kMaxBufferSide across and
// down, beyond which nothing is drawn. The background is still stretched over the whole client size.
#include <memory>

#include "engine/work_meter.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "playground/object.h"
#include "playground/picture.h"
#include "playground/scene.h"
#include "playground/scene_buffers.h"

int32_t kpScene::Draw(platform::WindowHandle window, platform::Rect* out, int32_t full) {
  if (!has_rects_ || initialised_ == 0) return 0;
  if (pending_resize_ != 0) ApplyPendingResize(window);
  if (pending_move_ != 0) ApplyPendingMove(window);
  if (kpSceneClientRect(window) != client_) RebuildBuffers(window);

  if (full != 0) {
    Recompose(nullptr);
    CopyToWindow(window, client_);
    if (out != nullptr) *out = client_;
    return 1;
  }
  if (!dirty_.IsEmpty()) {
    // Each row of the dirty part is composed and copied to the window in one go.
    const std::unique_ptr<platform::DC> window_dc = WindowDC(window);
    Recompose(window_dc.get());
  }
  if (out != nullptr) *out = dirty_;
  dirty_ = {};
  return 1;
}

platform::Rect kpScene::BufferArea() const {
  const platform::Size size = GetBufferSize();
  return {0, 0, size.cx, size.cy};
}

platform::Size kpScene::GetBufferSize() const {
  const platform::Bitmap* buffer = composite_dc_ != nullptr ? composite_dc_->SelectedBitmap().get() : nullptr;
  return buffer != nullptr ? buffer->GetSize() : platform::Size{};
}

std::unique_ptr<platform::DC> kpScene::WindowDC(platform::WindowHandle window) const {
  std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window);
  if (window_dc != nullptr && display_bits_ == 8 && palette_ != nullptr) {
    window_dc->SelectPalette(palette_, true);
    window_dc->RealizePalette();
  }
  return window_dc;
}

void kpScene::CopyToWindow(platform::WindowHandle window, const platform::Rect& area) {
  const std::unique_ptr<platform::DC> window_dc = WindowDC(window);
  if (window_dc == nullptr) return;
  const platform::Rect part = platform::Intersect(area, BufferArea());
  if (part.IsEmpty()) return;
  platform::BitBlt(*window_dc, part.left, part.top, part.Width(), part.Height(), composite_dc_.get(), part.left,
                   part.top, platform::kSrcCopy);
}

void kpScene::Recompose(platform::DC* window_dc) {
  const platform::Rect part = platform::Intersect(dirty_, BufferArea());
  if (part.IsEmpty()) return;
  // Back to front, each object drawn only inside the part being redrawn:
  // outside it the composite already shows the objects in front. Only the
  // shown objects can draw anything.
  layers_.clear();
  for (const kpObject* object : shown_) {
    if (!object->IsDrawable()) continue;
    const kpPicture* picture = object->GetPicture();
    layers_.push_back({picture->MaskDC(), picture->ColorDC(), object->GetRect()});
  }
  platform::ComposeArea(*composite_dc_, part, *stretched_dc_, layers_, window_dc);
}

namespace {

// The pixels of an area, for the work meter (none for an empty one).
uint64_t Pixels(int64_t width, int64_t height) {
  return width > 0 && height > 0 ? static_cast<uint64_t>(width) * static_cast<uint64_t>(height) : 0;
}

}  // namespace

void kpScene::StretchBackground() {
  const platform::Size source = background_dc_->SelectedBitmap()->Dimension();
  kpWorkMeter::Add(Pixels(client_.Width(), client_.Height()));
  platform::StretchBlt(*stretched_dc_, 0, 0, client_.Width(), client_.Height(), background_dc_.get(), 0, 0, source.cx,
                       source.cy, platform::kSrcCopy);
}

void kpScene::RebuildBuffers(platform::WindowHandle window) {
  const platform::Rect now = kpSceneClientRect(window);
  const std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window);

  const platform::Size buffers = kpSceneBufferSize(now);
  kpWorkMeter::Add(2 * Pixels(buffers.cx, buffers.cy));  // the new composite and stretch

  // The composite keeps what it showed in its top-left corner.
  std::shared_ptr<platform::Bitmap> composite = kpSceneBuffer(window_dc.get(), buffers.cx, buffers.cy);
  if (composite != nullptr) {
    std::unique_ptr<platform::DC> copy_dc = platform::DC::CreateCompatible(window_dc.get());
    copy_dc->SelectBitmap(composite);
    platform::FillRect(*copy_dc, client_, platform::kWhite);
    platform::BitBlt(*copy_dc, 0, 0, buffers.cx, buffers.cy, composite_dc_.get(), 0, 0, platform::kSrcCopy);
    copy_dc.reset();
    composite_dc_->SelectBitmap(composite);
  }
  if (std::shared_ptr<platform::Bitmap> stretched = kpSceneBuffer(window_dc.get(), buffers.cx, buffers.cy)) {
    stretched_dc_->SelectBitmap(stretched);
  }
  client_ = now;
  // Stretched again from the background at its own size, never from the
  // earlier stretch.
  StretchBackground();
  dirty_ = now;
}

void kpScene::AddDirtyArea(const platform::Rect& area) {
  if (!has_rects_) return;
  dirty_ = platform::Union(dirty_, area);
}

void kpScene::SetBackground(int32_t picture_index) {
  kpPicture* picture = GetPicture(picture_index);
  if (picture == nullptr || initialised_ == 0 || picture->ColorDC() == nullptr) return;
  const int32_t width = picture->Width();
  const int32_t height = picture->Height();

  std::shared_ptr<platform::Bitmap> background = kpSceneBuffer(background_dc_.get(), width, height);
  if (background == nullptr) return;
  background_dc_->SelectBitmap(background);

  // On a palette display the first background's palette serves the whole run.
  if (display_bits_ == 8 && palette_installed_ == 0) {
    palette_installed_ = 1;
    palette_ = picture->GetPalette();
    for (platform::DC* dc : {composite_dc_.get(), stretched_dc_.get(), background_dc_.get()}) {
      dc->SelectPalette(palette_, false);
      dc->RealizePalette();
    }
    if (const std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window_)) {
      saved_window_state_ = window_dc->SaveDC();
      window_dc->SelectPalette(palette_, false);
      window_dc->RealizePalette();
    }
  }

  // White stays white in the background; the picture's transparent pixels are
  // black again afterwards, as objects need them.
  picture->WhitenTransparent();
  background_dc_->SetStretchBltMode(platform::kColorOnColor);
  stretched_dc_->SetStretchBltMode(platform::kColorOnColor);
  platform::BitBlt(*background_dc_, 0, 0, width, height, picture->ColorDC(), 0, 0, platform::kSrcCopy);
  background->SetDimension({width, height});
  StretchBackground();
  picture->BlackenTransparent();
  dirty_ = client_;
}

int32_t kpScene::ImprintObject(kpObject* object) {
  if (object == nullptr || initialised_ == 0) return 0;
  if (object->IsVisible()) object->DrawClipped(*stretched_dc_, client_);
  // Back into the background at its own size, so that the imprint survives a
  // later change of the playground's size.
  const platform::Size size = background_dc_->SelectedBitmap()->Dimension();
  kpWorkMeter::Add(Pixels(size.cx, size.cy) + Pixels(object->GetRect().Width(), object->GetRect().Height()));
  platform::StretchBlt(*background_dc_, 0, 0, size.cx, size.cy, stretched_dc_.get(), 0, 0, client_.Width(),
                       client_.Height(), platform::kSrcCopy);
  return 0;
}

void kpScene::DoClick(int32_t x, int32_t y, int32_t ctrl) {
  if (!has_objects_) return;
  // From the front; hidden and killed objects let every click through, so
  // only the shown ones are asked.
  for (size_t i = shown_.size(); i-- > 0;) {
    if (shown_[i]->Click(x, y, ctrl) != 0) return;
  }
}
