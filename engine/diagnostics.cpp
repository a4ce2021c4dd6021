#include "engine/diagnostics.h"

#include <cstdint>

#include "platform/messages.h"
#include "translator/translator.h"

namespace {

// The caption of the report.
constexpr int32_t kRuntimeErrorCaption = 67;

}  // namespace

void kpDiagnostics::ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle) {
  platform::ShowMessageBox(nullptr, error.DetailedText(), kpTranslator::ErrorString(kRuntimeErrorCaption),
                           platform::kMbOk | platform::kMbIconExclamation);
}
