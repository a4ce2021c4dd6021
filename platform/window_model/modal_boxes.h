// Message boxes as a modal loop shows them, for tests and the headless
// player: each box is recorded (in the order shown, an outer box before the
// boxes shown while it is open) and, while it is "open", the virtual clock
// (virtual_clock.h; nothing runs on a view with real time) runs for a set
// time, delivering timer messages just as a modal message loop would: a
// scheduler pass can thus be entered again from inside a box. Then the box is
// answered, with a fixed button or one a chooser picks for each box. The
// previous message-box handler is restored when the recorder goes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/messages.h"

namespace platform {

class ModalBoxRecorder {
 public:
  explicit ModalBoxRecorder(uint32_t run_ms_while_open = 0);
  ~ModalBoxRecorder();
  ModalBoxRecorder(const ModalBoxRecorder&) = delete;
  ModalBoxRecorder& operator=(const ModalBoxRecorder&) = delete;

  const std::vector<MessageBoxCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // The button every box answers (OK unless set).
  void SetAnswer(int button) { answer_ = button; }
  // Picks the answer of each box instead (once the clock has run and the
  // action below is done); an empty chooser goes back to the fixed answer.
  using AnswerChooser = std::function<int(const MessageBoxCall& box)>;
  void SetAnswerChooser(AnswerChooser chooser) { chooser_ = std::move(chooser); }
  // How many boxes are open now (nested boxes count each).
  int32_t OpenBoxes() const { return open_; }

 private:
  std::vector<MessageBoxCall> calls_;
  int answer_ = kIdOk;
  AnswerChooser chooser_;
  uint32_t run_ms_ = 0;
  int32_t open_ = 0;
  MessageBoxHandler previous_;
};

}  // namespace platform
