// kpConversationManager: the queue of conversation requests and the output
// text behind the conversation window. Reads are answered one at a time, in
// the order asked; output queued behind a pending read waits for its answer.
// The commands hand in requests and the wanted place and size of the window;
// the host polls the output (GetIOBuffer), asks whether input is awaited
// (GetListen), hands in the typed line (FinishListen) and lets the manager
// move and size the window (PositionWindow).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/conversation_request.h"
#include "platform/rect.h"
#include "platform/window_handle.h"

class kpConversationManager {
 public:
  // Range of a wanted place or size.
  static constexpr int32_t kMinCoordinate = -32767;
  static constexpr int32_t kMaxCoordinate = 32767;
  // A program can queue writes behind a read that is never answered, and a
  // host may never fetch the output: both are bounded. A request past the
  // queue's bound raises kLowMemory; output past its bound keeps the
  // newest text.
  static constexpr size_t kMaxQueuedRequests = 100000;
  static constexpr size_t kMaxOutputBytes = size_t{16} << 20;

  kpConversationManager();
  ~kpConversationManager();
  kpConversationManager(const kpConversationManager&) = delete;
  kpConversationManager& operator=(const kpConversationManager&) = delete;

  // A reader's process starts listening now; then the request queues and the
  // queue is served. Null requests are ignored.
  void AddRequest(std::unique_ptr<kpConversationRequest> request);
  // Answers the read being waited on and serves the queue on. Nothing when no
  // read is waiting.
  void FinishListen(std::string_view line);
  // The output not yet handed out; each piece is handed out once. The pointer
  // stays valid until the output next changes.
  const char* GetIOBuffer();
  // 1 while a read is waiting for its line.
  int32_t GetListen() const { return waiting_; }

  // Withdraws the requests of a process that is going away (call it before the
  // process's task calls are destroyed) or of one task call: queued ones are
  // dropped; when the waiting read is one of them, the wait ends and the queue
  // moves on.
  void Withdraw(const kpProcess* process);
  void Withdraw(const kpActivationRecord* record);

  // Wanted client size and place of the window; both values must lie in
  // -32767..32767, else a "Parameter out of range in" message box and nothing
  // is stored.
  void SetSize(int32_t width, int32_t height);
  void SetPlace(int32_t x, int32_t y);
  // left x, right x + width, bottom y, top y - height.
  void GetRect(platform::Rect* rect) const;
  // Applies a pending place, then a pending size, to the window.
  void PositionWindow(platform::WindowHandle window);
  // Takes the window's place on the screen and its client size as the stored
  // values (the pending flags stay).
  void ResizeConversation(platform::WindowHandle window);
  // Drops every request, the handed-out flag := 1, the waiting and pending
  // flags := 0; the output and the stored place and size stay.
  void Reset();

  bool IsSizePending() const { return size_pending_ != 0; }
  bool IsPlacePending() const { return place_pending_ != 0; }

 private:
  void ServeQueue();
  void ServeRequest();
  void AppendOutput(std::string_view text);
  void ApplyPendingPlace(platform::WindowHandle window);
  void ApplyPendingSize(platform::WindowHandle window);
  // True when both values are in range; else shows the message naming the command.
  static bool CheckRange(int32_t a, int32_t b, int32_t command_id);

  kpRequestQueue queue_;
  std::unique_ptr<kpConversationRequest> current_;
  std::string output_;
  int32_t waiting_ = 0;
  int32_t handed_out_ = 1;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t size_pending_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t place_pending_ = 0;
};
