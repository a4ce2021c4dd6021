/*
 * Plays the browser's part of the NPAPI plug-in interface. The constructor has the plug-in fill
 * its function table and initialises it; later calls go through that table. Deliver takes one
 * stream through its whole sequence: opened, handed over as a file, then closed.
 */
#include "tests/support/test_browser.h"

#include <gtest/gtest.h>

namespace kptest {

TestBrowser::TestBrowser() {
  plugin_.size = sizeof(plugin_);
  browser_.size = sizeof(browser_);
  browser_.version = 19;  // major version 0
  EXPECT_EQ(NP_GetEntryPoints(&plugin_), NPERR_NO_ERROR);
  EXPECT_EQ(NP_Initialize(&browser_), NPERR_NO_ERROR);
  stream_.url = "file:///content.kpz";
}

TestBrowser::~TestBrowser() {
  for (NPP_t& instance : instances_) {
    // A non-null pdata is taken to mean that the plug-in still holds state for the instance.
    // Instances must go before NP_Shutdown.
    if (instance.pdata != nullptr) plugin_.destroy(&instance, nullptr);
  }
  NP_Shutdown();
}

NPP TestBrowser::New(const Attributes& attributes, NPError* result, uint16_t mode) {
  std::vector<char*> names;
  std::vector<char*> values;
  for (const auto& [name, value] : attributes) {
    names.push_back(const_cast<char*>(name.c_str()));
    values.push_back(const_cast<char*>(value.c_str()));
  }
  // The instance stays in the list even if newp fails, so the caller gets a non-null pointer
  // either way and must read the error from result.
  instances_.emplace_back();
  NPP instance = &instances_.back();
  char mime[] = "application/x-zip";
  const NPError error = plugin_.newp(mime, instance, mode, static_cast<int16_t>(names.size()), names.data(),
                                     values.data(), nullptr);
  if (result != nullptr) *result = error;
  return instance;
}

NPError TestBrowser::SetWindow(NPP instance, platform::WindowHandle window) {
  NPWindow record{};
  record.window = window;
  record.width = 800;
  record.height = 600;
  record.type = NPWindowTypeWindow;
  return plugin_.setwindow(instance, &record);
}

NPError TestBrowser::NewStream(NPP instance, uint16_t* stype, const char* mime_type) {
  std::string mime = mime_type;
  return plugin_.newstream(instance, mime.data(), &stream_, 0, stype);
}

void TestBrowser::StreamAsFile(NPP instance, const char* file_name) { plugin_.asfile(instance, &stream_, file_name); }

void TestBrowser::Deliver(NPP instance, const std::string& file_name) {
  // Starting from NP_NORMAL makes the NP_ASFILE check below prove that the plug-in changed the
  // type itself.
  uint16_t stype = NP_NORMAL;
  EXPECT_EQ(NewStream(instance, &stype), NPERR_NO_ERROR);
  EXPECT_EQ(stype, NP_ASFILE);
  StreamAsFile(instance, file_name.c_str());
  EXPECT_EQ(plugin_.destroystream(instance, &stream_, NPRES_DONE), NPERR_NO_ERROR);
}

NPError TestBrowser::Destroy(NPP instance) { return plugin_.destroy(instance, nullptr); }

}  // namespace kptest
