// The message boxes of the platform's C interface (host_api.h): a recorder
// that a host installs, reads back, and answers with a fixed button or box by
// box through its own function.
#include <memory>
#include <string>

#include "platform/host_api.h"
#include "platform/host_api_support.h"
#include "platform/window_model/modal_boxes.h"

namespace {

using platform::host_api::CopyText;

// Never destroyed: at exit the message-box handler it would restore may be gone already.
std::unique_ptr<platform::ModalBoxRecorder>& Recorder() {
  static auto* recorder = new std::unique_ptr<platform::ModalBoxRecorder>();
  return *recorder;
}

}  // namespace

int32_t kpplat_InstallMessageBoxRecorder(int32_t answer, int32_t run_ms_while_open) {
  // The old recorder goes first, so the new one chains to the handler beneath it.
  Recorder().reset();
  Recorder() = std::make_unique<platform::ModalBoxRecorder>(
      run_ms_while_open > 0 ? static_cast<uint32_t>(run_ms_while_open) : 0);
  Recorder()->SetAnswer(answer);
  return 1;
}

int32_t kpplat_RemoveMessageBoxRecorder() {
  if (!Recorder()) return 0;
  Recorder().reset();
  return 1;
}

int32_t kpplat_MessageBoxCount() { return Recorder() ? static_cast<int32_t>(Recorder()->Calls().size()) : 0; }

int32_t kpplat_GetMessageBox(int32_t index, char* text, int32_t text_size, char* caption, int32_t caption_size,
                             uint32_t* style) {
  if (!Recorder() || index < 0 || static_cast<size_t>(index) >= Recorder()->Calls().size()) return -1;
  const platform::MessageBoxCall& call = Recorder()->Calls()[static_cast<size_t>(index)];
  CopyText(call.caption, caption, caption_size);
  if (style != nullptr) *style = call.style;
  return CopyText(call.text, text, text_size);
}

int32_t kpplat_ClearMessageBoxes() {
  if (!Recorder()) return 0;
  Recorder()->Clear();
  return 1;
}

int32_t kpplat_SetMessageBoxAnswer(kpplat_MessageBoxAnswer answer, void* context) {
  if (!Recorder()) return 0;
  if (answer == nullptr) {
    Recorder()->SetAnswerChooser({});
  } else {
    Recorder()->SetAnswerChooser([answer, context](const platform::MessageBoxCall& box) {
      return answer(context, box.caption.c_str(), box.text.c_str(), box.style);
    });
  }
  return 1;
}
