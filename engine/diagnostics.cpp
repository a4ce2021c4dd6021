/*
 * Turns run-time errors and messages into platform message boxes; errors pass through the virtual
 * ShowMessage, so a subclass overriding that method alone receives them too.
 */
#include "engine/diagnostics.h"

#include <cstdint>

#include "platform/messages.h"
#include "translator/translator.h"

namespace {

// The caption of the report.
constexpr int32_t kRuntimeErrorCaption = 67;

}  // namespace

void kpDiagnostics::ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle) {
  ShowMessage(nullptr, error.DetailedText(), kpTranslator::ErrorString(kRuntimeErrorCaption),
              platform::kMbOk | platform::kMbIconExclamation);
}

int32_t kpDiagnostics::ShowMessage(platform::WindowHandle owner, std::string_view text, std::string_view caption,
                                   uint32_t style) {
  return platform::ShowMessageBox(owner, text, caption, style);
}

kpDiagnostics& kpDiagnostics::Default() {
  // Constructed on the first call and shared by all callers from then on.
  static kpDiagnostics diagnostics;
  return diagnostics;
}
