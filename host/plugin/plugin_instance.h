// One embedded Kelpie program: the record the plug-in keeps in the browser's
// instance (its private data). It holds the host window, made on the first
// window the browser hands over, and the content package, made with the
// instance; it reads the embed attributes and brings the content, once it has
// arrived as a file, into the run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/content/content_package.h"
#include "host/plugin/npapi.h"
#include "host/windows/host_window.h"
#include "platform/window_handle.h"

// The longest "name" attribute kept (its buffer held 512 bytes).
inline constexpr size_t kMaxContentNameAttribute = 511;
inline constexpr std::string_view kSubclassFailedText = "SubclassWindow Failed";
inline constexpr std::string_view kSubclassFailedCaption = "Plug-in-test";
inline constexpr std::string_view kPluginMessageCaption = "Kelpie";
// The message when another instance's program holds the run time.
inline constexpr std::string_view kRunTimeBusyText =
    "Another Kelpie program on this page is running. Stop it, then press Play here to start this one.";
inline constexpr std::string_view kNameTooLongText =
    "The \"name\" attribute of this content is longer than 511 characters, so the content is not unpacked.";

class kpPluginInstance {
 public:
  explicit kpPluginInstance(uint16_t mode);
  ~kpPluginInstance();
  kpPluginInstance(const kpPluginInstance&) = delete;
  kpPluginInstance& operator=(const kpPluginInstance&) = delete;

  // The embed attributes, in order: "name", "toolbarx" and "toolbary" (names
  // without regard to case; numbers as atoi reads them); others are ignored,
  // a repeated one takes its last value. Null names are skipped, null values
  // read as empty.
  void ReadAttributes(int32_t count, const char* const* names, const char* const* values);
  // Makes the content package with the content name; false when that fails
  // (the package stays null).
  bool MakeContentPackage();

  // A window from the browser. Null: nothing. The first: the host window is
  // attached to it and makes its children (a failed attach shows
  // "SubclassWindow Failed" and keeps no host window: result 1); content that
  // arrived earlier is loaded now. A later different window: the host moves
  // there (children made again; a loaded program starts again from its
  // beginning). Every call with a window redraws the host. 0 or 1.
  NPError SetWindow(platform::WindowHandle window);
  // The content as a local file. A null name (a failed download) starts
  // nothing; else the archive is unpacked and, once there is a window, the
  // program is loaded and started.
  void StreamAsFile(const char* file_name);
  // Loads the unpacked content into the run time (the first time, or after
  // new content: Load; else Start), when no other instance's program is
  // loaded; refused with a message otherwise. True when loaded.
  bool LoadContent();
  // The tear-down: the host detaches and destroys its children, the package
  // is closed.
  void Destroy();

  kpHostWindow* host_window() const { return host_window_.get(); }
  kpContentPackage* content_package() const { return content_package_.get(); }
  const std::string& content_name() const { return content_name_; }
  uint16_t mode() const { return mode_; }
  int32_t toolbar_x() const { return toolbar_x_; }
  int32_t toolbar_y() const { return toolbar_y_; }
  bool content_unpacked() const { return content_unpacked_; }
  bool content_loaded() const { return content_loaded_; }

 private:
  // Load and start the unpacked content in the host window's children.
  void StartContent();
  bool MoveHost(platform::WindowHandle window);

  std::unique_ptr<kpHostWindow> host_window_;
  std::unique_ptr<kpContentPackage> content_package_;
  std::string content_name_;
  uint16_t mode_;
  int32_t toolbar_x_ = kDefaultToolbarX;
  int32_t toolbar_y_ = kDefaultToolbarY;
  bool name_too_long_ = false;
  // The archive is unpacked in the package's folder (kept for a window to come).
  bool content_unpacked_ = false;
  // The package has read the program file (Load ran since the last unpacking).
  bool content_loaded_ = false;
};
