// The browser side of the plug-in interface: the browser's function table,
// the entry-point calls, one embedded instance with its attributes, the
// window record handed to it, and the content delivered as a stream that the
// plug-in asks to get as a local file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/kelpie/plugin_library.h"
#include "host/plugin/npapi.h"

namespace kelpie {

class Browser {
 public:
  explicit Browser(const PluginLibrary& library);
  // Destroys a live instance and shuts the plug-in down when not done.
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // NP_GetEntryPoints, then NP_Initialize with this browser's table.
  bool Start(std::string* error);
  // NPP_New for an embed of the announced MIME type with these attributes
  // (name, value; code page 1252 texts), in order.
  bool NewInstance(const std::vector<std::pair<std::string, std::string>>& attributes, std::string* error);
  // NPP_SetWindow with the window (a platform window handle) of that client size.
  bool SetWindow(void* window, int32_t width, int32_t height, std::string* error);
  // The file as the content of the embed: NPP_NewStream; the bytes through
  // NPP_WriteReady and NPP_Write when the plug-in wants them; NPP_StreamAsFile
  // with the file's path when it asked for a file; NPP_DestroyStream.
  bool DeliverFile(const std::string& path, std::string* error);
  // NPP_Destroy of the instance (once).
  void DestroyInstance();
  // NP_Shutdown (once, after the instance is gone).
  void Shutdown();

 private:
  const PluginLibrary& library_;
  NPNetscapeFuncs browser_table_{};
  NPPluginFuncs plugin_table_{};
  NPP_t instance_{};
  NPWindow window_{};
  std::string mime_type_;
  bool started_ = false;
  bool instance_alive_ = false;
};

}  // namespace kelpie
