// The browser side of the plug-in interface for tests: it fills a browser
// table, asks the plug-in for its entry points, and makes, feeds and destroys
// instances through the plug-in's table, as a browser would.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "host/plugin/npapi.h"
#include "platform/window_handle.h"

class kpPluginInstance;

namespace kptest {

class TestBrowser {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // NP_GetEntryPoints and NP_Initialize with complete tables (their results
  // are checked as test expectations).
  TestBrowser();
  // Destroys the instances still alive, then NP_Shutdown.
  ~TestBrowser();
  TestBrowser(const TestBrowser&) = delete;
  TestBrowser& operator=(const TestBrowser&) = delete;

  const NPPluginFuncs& plugin() const { return plugin_; }

  // NPP_New with the embed attributes; the instance lives until Destroy (or
  // the browser's end). `result` receives NPP_New's result.
  NPP New(const Attributes& attributes, NPError* result = nullptr, uint16_t mode = NP_EMBED);
  NPError SetWindow(NPP instance, platform::WindowHandle window);
  // NPP_NewStream; the stream type the plug-in asked for in *stype.
  NPError NewStream(NPP instance, uint16_t* stype, const char* mime_type = "application/x-zip");
  void StreamAsFile(NPP instance, const char* file_name);
  // The content as a browser hands it over: NewStream, then StreamAsFile.
  void Deliver(NPP instance, const std::string& file_name);
  NPError Destroy(NPP instance);

  // The plug-in's record of an instance (null after Destroy).
  static kpPluginInstance* Record(NPP instance) { return static_cast<kpPluginInstance*>(instance->pdata); }

 private:
  NPPluginFuncs plugin_{};
  NPNetscapeFuncs browser_{};
  std::list<NPP_t> instances_;
  NPStream stream_{};
};

}  // namespace kptest
