/*
 * Turns each message box into a recorded call that answers itself: the handler logs the box, lets
 * virtual time pass while it counts as open, and then picks the button.
 */
#include "platform/window_model/modal_boxes.h"

#include <string>

#include "platform/window_model/virtual_clock.h"

namespace platform {

ModalBoxRecorder::ModalBoxRecorder(uint32_t run_ms_while_open) : run_ms_(run_ms_while_open) {
  previous_ =
      SetMessageBoxHandler([this](WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
        const MessageBoxCall box{owner, std::string(text), std::string(caption), style};
        // Recorded before the clock runs, since a timer may show another box and enter this lambda
        // again.
        calls_.push_back(box);
        ++open_;
        if (WindowModel* model = VirtualClockModel(); model != nullptr && run_ms_ > 0) RunVirtualClock(*model, run_ms_);
        // The chooser may replace itself or clear the calls: it gets its own copies.
        const AnswerChooser chooser = chooser_;
        const int answer = chooser ? chooser(box) : answer_;
        --open_;
        return answer;
      });
}

// Recorders must end in reverse order of creation.
ModalBoxRecorder::~ModalBoxRecorder() { SetMessageBoxHandler(previous_); }

}  // namespace platform
