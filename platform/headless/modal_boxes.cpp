/*
 * Answers message boxes without a user while a recorder lives: each box is recorded, the clock
 * runs as under a modal loop, an optional action follows, and the destructor puts the earlier
 * handler back.
 */
#include "platform/headless/modal_boxes.h"

#include <string>

#include "platform/headless/headless_windows.h"

namespace platform::headless {

ModalBoxRecorder::ModalBoxRecorder(uint32_t run_ms_while_open) : run_ms_(run_ms_while_open) {
  previous_ =
      SetMessageBoxHandler([this](WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
        calls_.push_back({owner, std::string(text), std::string(caption), style});
        ++open_;
        if (run_ms_ > 0) RunFor(run_ms_);
        if (while_open_) {
          std::function<void()> action = while_open_;  // the action may replace itself
          action();
        }
        --open_;
        // Read last, so an answer changed while the box was open counts.
        return answer_;
      });
}

ModalBoxRecorder::~ModalBoxRecorder() { SetMessageBoxHandler(previous_); }

}  // namespace platform::headless
