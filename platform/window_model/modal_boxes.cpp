#include "platform/window_model/modal_boxes.h"

#include <string>

#include "platform/window_model/virtual_clock.h"

namespace platform {

ModalBoxRecorder::ModalBoxRecorder(uint32_t run_ms_while_open) : run_ms_(run_ms_while_open) {
  previous_ =
      SetMessageBoxHandler([this](WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
        calls_.push_back({owner, std::string(text), std::string(caption), style});
        ++open_;
        if (WindowModel* model = VirtualClockModel(); model != nullptr && run_ms_ > 0) RunVirtualClock(*model, run_ms_);
        if (while_open_) {
          std::function<void()> action = while_open_;  // the action may replace itself
          action();
        }
        --open_;
        return answer_;
      });
}

ModalBoxRecorder::~ModalBoxRecorder() { SetMessageBoxHandler(previous_); }

}  // namespace platform
