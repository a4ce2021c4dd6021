/*
 * Brings one program's window and content together, in whichever order the browser delivers them.
 * SetWindow makes the host window, StreamAsFile unpacks the archive, and the one that comes second
 * calls StartContent, which goes through LoadContent to claim the run time. Two flags carry the
 * state: content_unpacked_ says there is something to load, and content_loaded_ chooses between
 * Load and Start. ReadAttributes has to run before MakeContentPackage and the first SetWindow,
 * which use its values.
 */
#include "host/plugin/plugin_instance.h"

#include <new>

#include "host/content/content_sink.h"
#include "host/npkp32.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/windows.h"

namespace {

void ShowMessage(std::string_view text) {
  platform::ShowMessageBox(nullptr, text, kPluginMessageCaption, platform::kMbOk | platform::kMbIconExclamation);
}

}  // namespace

kpPluginInstance::kpPluginInstance(uint16_t mode) : mode_(mode) {}

kpPluginInstance::~kpPluginInstance() { Destroy(); }

void kpPluginInstance::ReadAttributes(int32_t count, const char* const* names, const char* const* values) {
  if (names == nullptr || count <= 0) return;
  for (int32_t i = 0; i < count; ++i) {
    if (names[i] == nullptr) continue;
    const std::string_view name = names[i];
    const std::string_view value = values != nullptr && values[i] != nullptr ? values[i] : "";
    if (platform::EqualsNoCase(name, "name")) {
      // A value of 511 characters is kept; one of 512 leaves the name empty and sets the flag that
      // makes StreamAsFile refuse the content.
      name_too_long_ = value.size() > kMaxContentNameAttribute;
      content_name_ = name_too_long_ ? std::string() : std::string(value);
    } else if (platform::EqualsNoCase(name, "toolbarx")) {
      toolbar_x_ = platform::ParseDecimal(value);
    } else if (platform::EqualsNoCase(name, "toolbary")) {
      toolbar_y_ = platform::ParseDecimal(value);
    }
  }
}

bool kpPluginInstance::MakeContentPackage() {
  content_package_.reset(new (std::nothrow) kpContentPackage(content_name_, ExportsContentSink()));
  return content_package_ != nullptr;
}

NPError kpPluginInstance::SetWindow(platform::WindowHandle window) {
  if (window == nullptr) return NPERR_NO_ERROR;
  if (host_window_ == nullptr) {
    auto host = std::make_unique<kpHostWindow>();
    if (!host->Attach(window)) {
      platform::ShowMessageBox(nullptr, kSubclassFailedText, kSubclassFailedCaption, platform::kMbOk);
      return NPERR_GENERIC_ERROR;
    }
    // Stored only after Attach has succeeded, so after a failure host_window_ is still null and
    // the next SetWindow tries again from the start.
    host_window_ = std::move(host);
    host_window_->SetInstance(this);
    host_window_->CreateChildren(toolbar_x_, toolbar_y_);
    // The package has to know the playground window before StartContent can load anything into it.
    if (content_package_ != nullptr) content_package_->SetPlaygroundWindow(host_window_->playground()->window());
    // Content that came before the window is loaded now.
    if (content_unpacked_) StartContent();
  } else if (host_window_->window() != window) {
    if (!MoveHost(window)) {
      platform::ShowMessageBox(nullptr, kSubclassFailedText, kSubclassFailedCaption, platform::kMbOk);
      return NPERR_GENERIC_ERROR;
    }
  }
  platform::InvalidateRect(host_window_->window(), nullptr, true);
  platform::UpdateWindow(host_window_->window());
  return NPERR_NO_ERROR;
}

bool kpPluginInstance::MoveHost(platform::WindowHandle window) {
  // Tested before anything is taken down, so a dead handle leaves the present host and its
  // children as they were.
  if (!platform::IsWindow(window)) return false;
  const bool was_loaded = content_loaded_;
  // Read before DestroyChildren, because the ownership is asked of the playground that is about to
  // go.
  const bool owned = host_window_->playground() != nullptr && host_window_->playground()->OwnsRunTime();
  host_window_->Detach();
  host_window_->DestroyChildren();
  host_window_->Attach(window);
  host_window_->CreateChildren(toolbar_x_, toolbar_y_);
  if (content_package_ != nullptr) content_package_->SetPlaygroundWindow(host_window_->playground()->window());
  // A program that this instance had loaded starts again in the new window;
  // content that is still waiting for the run time waits for Play.
  if (content_unpacked_) {
    if (was_loaded && owned) {
      // content_loaded_ is still true here, so LoadContent calls Start and does not load the
      // program file again.
      StartContent();
    } else {
      host_window_->playground()->StopRun();
    }
  }
  return true;
}

void kpPluginInstance::StreamAsFile(const char* file_name) {
  if (content_package_ == nullptr || file_name == nullptr) return;
  if (name_too_long_) {
    ShowMessage(kNameTooLongText);
    return;
  }
  kpPlaygroundWindow* playground = host_window_ != nullptr ? host_window_->playground() : nullptr;
  if (playground != nullptr && playground->IsRunning()) playground->StopRun();
  // Cleared before unpacking: if Unzip fails, LoadContent refuses to run and the earlier content
  // cannot start again. After a success the cleared content_loaded_ makes LoadContent use Load.
  content_unpacked_ = false;
  content_loaded_ = false;
  if (!content_package_->Unzip(file_name)) return;
  content_unpacked_ = true;
  if (host_window_ != nullptr) StartContent();
}

void kpPluginInstance::StartContent() {
  kpPlaygroundWindow* playground = host_window_ != nullptr ? host_window_->playground() : nullptr;
  if (playground == nullptr) return;
  if (!LoadContent()) {
    // Kept: Play starts it once the other program has stopped.
    playground->StopRun();
    return;
  }
  host_window_->StartProgram();
}

bool kpPluginInstance::LoadContent() {
  kpPlaygroundWindow* playground = host_window_ != nullptr ? host_window_->playground() : nullptr;
  if (playground == nullptr || content_package_ == nullptr || !content_unpacked_) return false;
  // The run time is shared between instances, so it is claimed only after MayLoad agrees. A
  // refusal leaves both flags alone, and the unpacked content can be tried again.
  if (!playground->MayLoad()) {
    ShowMessage(kRunTimeBusyText);
    return false;
  }
  playground->ClaimRunTime();
  if (!content_loaded_) {
    content_loaded_ = true;
    content_package_->Load();
  } else {
    content_package_->Start();
  }
  return true;
}

// May run twice, since NPP_Destroy calls it and the destructor calls it again. Each pointer is
// tested and then reset, so the second run finds nothing to release.
void kpPluginInstance::Destroy() {
  if (host_window_ != nullptr) {
    host_window_->Detach();
    host_window_->DestroyChildren();
    host_window_.reset();
  }
  if (content_package_ != nullptr) {
    content_package_->Close();
    content_package_.reset();
  }
  content_unpacked_ = false;
  content_loaded_ = false;
}
