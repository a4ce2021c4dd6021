/*
 * Serves conversation requests one at a time and keeps the output text and the window's geometry.
 * A write is appended to the output and finished at once; a read stays in current_ with waiting_
 * set and holds back the queue until FinishListen answers it or Withdraw or Reset removes it.
 * SetPlace and SetSize only store values and a pending flag, and PositionWindow applies them once
 * there is a window.
 */
#include "engine/conversation_manager.h"

#include "engine/runtime_error.h"
#include "engine/value_services.h"
#include "engine/work_meter.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "translator/translator.h"

namespace {

constexpr int32_t kPlaceConversationId = 48;
constexpr int32_t kResizeConversationId = 83;

// Sum and difference without signed overflow (the stored values may come from a window).
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

kpConversationManager::kpConversationManager() = default;
kpConversationManager::~kpConversationManager() = default;

void kpConversationManager::AddRequest(std::unique_ptr<kpConversationRequest> request) {
  if (!request) return;
  // Thrown before anything changes, so a full queue stays as it was.
  if (queue_.Size() >= kMaxQueuedRequests) throw kpRuntimeException(kpRuntimeException::kLowMemory);
  // Set before serving, because ServeQueue may finish a write at once and clear the mark; in the
  // other order the mark would stay set.
  request->SetListening(1);
  queue_.Push(std::move(request));
  ServeQueue();
}

void kpConversationManager::ServeQueue() {
  // While a read waits, the loop does not start and new requests stay queued.
  while (waiting_ == 0) {
    current_ = queue_.Pop();
    if (!current_) return;
    ServeRequest();
  }
}

void kpConversationManager::ServeRequest() {
  if (current_->IsRead()) {
    waiting_ = 1;
    return;
  }
  std::string text;
  // A write that yields no data is still finished below, so it cannot hold up the queue.
  if (current_->GetWriteData(text)) AppendOutput(text);
  current_->SetListening(0);
  current_.reset();
}

void kpConversationManager::FinishListen(std::string_view line) {
  if (waiting_ == 0 || !current_) return;
  // Take the request first: answering it may start work that reaches the manager again.
  std::unique_ptr<kpConversationRequest> request = std::move(current_);
  // Cleared before the answer is given, so a request added meanwhile is served at once. If that
  // one is a read, waiting_ is 1 again and the ServeQueue below does nothing.
  waiting_ = 0;
  request->SetReadData(line);
  request->SetListening(0);
  request.reset();
  ServeQueue();
}

void kpConversationManager::AppendOutput(std::string_view text) {
  kpWorkMeter::Add(text.size());
  std::string converted;
  converted.reserve(text.size());
  for (char c : text) {
    // A backslash becomes a line break of two characters, so a, backslash, b is stored as four
    // characters.
    if (c == '\\') {
      converted += "\r\n";
    } else {
      converted += c;
    }
  }
  // Text already handed out is dropped only now, which keeps the pointer from GetIOBuffer usable
  // until the next append or the next GetIOBuffer call.
  if (handed_out_) {
    output_.clear();
    handed_out_ = 0;
  }
  output_ += converted;
  // The oldest bytes go first: a text 10 bytes over the limit loses its first 10.
  if (output_.size() > kMaxOutputBytes) output_.erase(0, output_.size() - kMaxOutputBytes);
}

const char* kpConversationManager::GetIOBuffer() {
  // A second call with no output in between returns an empty text, so each piece of output is
  // handed out once.
  if (handed_out_) output_.clear();
  handed_out_ = 1;
  return output_.c_str();
}

void kpConversationManager::Withdraw(const kpProcess* process) {
  if (!process) return;
  // The queue is cleared of the process first; otherwise the ServeQueue below could start another
  // of its requests.
  queue_.RemoveFor(nullptr, process);
  if (current_ && current_->GetRecord() && kpValueServices::Current().ProcessOf(current_->GetRecord()) == process) {
    current_.reset();
    // Left set with no current request, this would stall the queue: ServeQueue would not loop and
    // FinishListen would return early.
    waiting_ = 0;
    ServeQueue();
  }
}

void kpConversationManager::Withdraw(const kpActivationRecord* record) {
  if (!record) return;
  queue_.RemoveFor(record, nullptr);
  if (current_ && current_->GetRecord() == record) {
    current_.reset();
    waiting_ = 0;
    ServeQueue();
  }
}

// Both limits are inclusive. On a refusal the setters return before storing, so the old values and
// pending flags stay.
bool kpConversationManager::CheckRange(int32_t a, int32_t b, int32_t command_id) {
  const auto in_range = [](int32_t v) { return v >= kMinCoordinate && v <= kMaxCoordinate; };
  if (in_range(a) && in_range(b)) return true;
  const std::string text =
      kpTranslator::ErrorString(101) + " " + kpTranslator::CommandName(command_id) + ".";
  platform::ShowMessageBox(nullptr, text, kpTranslator::ErrorString(97), platform::kMbOk);
  return false;
}

void kpConversationManager::SetSize(int32_t width, int32_t height) {
  if (!CheckRange(width, height, kResizeConversationId)) return;
  width_ = width;
  height_ = height;
  size_pending_ = 1;
}

void kpConversationManager::SetPlace(int32_t x, int32_t y) {
  if (!CheckRange(x, y, kPlaceConversationId)) return;
  x_ = x;
  y_ = y;
  place_pending_ = 1;
}

// The stored y is the bottom edge: x 10, y 200, width 300, height 120 give left 10, right 310, top
// 80, bottom 200.
void kpConversationManager::GetRect(platform::Rect* rect) const {
  if (!rect) return;
  rect->left = x_;
  rect->right = WrapAdd(x_, width_);
  rect->bottom = y_;
  rect->top = WrapSub(y_, height_);
}

void kpConversationManager::PositionWindow(platform::WindowHandle window) {
  // The place goes first, because the size step keeps the top left corner it reads from the
  // window.
  if (place_pending_) ApplyPendingPlace(window);
  if (size_pending_) ApplyPendingSize(window);
}

namespace {

// The window rectangle in screen coordinates converted into its parent's
// client coordinates (when it has a parent).
bool ToParentClient(platform::WindowHandle parent, platform::Rect* r) {
  platform::Point top_left{r->left, r->top};
  platform::Point bottom_right{r->right, r->bottom};
  if (!platform::ScreenToClient(parent, &top_left) || !platform::ScreenToClient(parent, &bottom_right)) return false;
  *r = platform::MakeRect(top_left.x, top_left.y, bottom_right.x, bottom_right.y);
  return true;
}

}  // namespace

void kpConversationManager::ApplyPendingPlace(platform::WindowHandle window) {
  platform::Rect r;
  if (!platform::GetWindowRect(window, &r)) return;  // no window: the place stays pending
  int32_t top = y_;
  // Without a parent, y is used directly as the top. With a parent's client height of 600, y 50
  // and a window height of 200, the top becomes 350.
  if (platform::WindowHandle parent = platform::GetParent(window)) {
    platform::Rect client;
    if (!platform::GetClientRect(parent, &client)) return;
    // y counts upward from the bottom of the parent's client area to the
    // window's bottom edge.
    top = WrapSub(WrapSub(client.Height(), y_), r.Height());
  }
  platform::MoveWindow(window, x_, top, r.Width(), r.Height(), true);
  place_pending_ = 0;
}

void kpConversationManager::ApplyPendingSize(platform::WindowHandle window) {
  platform::Rect r;
  platform::Rect c;
  if (!platform::GetWindowRect(window, &r) || !platform::GetClientRect(window, &c)) return;
  // The stored size is that of the client area, so the frame is added: a window 316 wide with a
  // client width of 300 and a wanted width of 400 becomes 416 wide.
  platform::Rect target = platform::MakeRect(r.left, r.top, r.right + width_ - c.right, r.bottom + height_ - c.bottom);
  if (platform::WindowHandle parent = platform::GetParent(window)) {
    if (!ToParentClient(parent, &target)) return;
  }
  platform::MoveWindow(window, target.left, target.top, target.Width(), target.Height(), true);
  // Cleared only after the move; the early returns leave the size pending for the next
  // PositionWindow.
  size_pending_ = 0;
}

void kpConversationManager::ResizeConversation(platform::WindowHandle window) {
  if (!window) return;
  platform::Rect r;
  platform::Rect c;
  if (!platform::GetWindowRect(window, &r) || !platform::GetClientRect(window, &c)) return;
  x_ = r.left;
  y_ = r.top;
  // Takes the client size, the same measure ApplyPendingSize works with. No pending flag is set,
  // so this causes no move.
  width_ = c.Width();
  height_ = c.Height();
}

void kpConversationManager::Reset() {
  queue_ = kpRequestQueue();
  current_.reset();
  // Marks the old text as handed out, so it is dropped at the next append or GetIOBuffer call.
  handed_out_ = 1;
  waiting_ = 0;
  size_pending_ = 0;
  place_pending_ = 0;
}
