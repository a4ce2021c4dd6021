#include "host/plugin/plugin_announcement.h"

namespace {

// Kept in a section of its own so that it is easy to find in the file; never
// removed by the linker even though nothing refers to it by name.
__attribute__((used, section(".kelpie_announcement"))) const char kStoredBlock[] =
    "[kelpie plug-in announcement]\n"
    "Translation=0409 04E4\n"
    "MIMEType=application/x-zip\n"
    "FileExtents=kpz\n"
    "FileOpenName=Kelpie Plug-In File (*.kpz)\n"
    "FileDescription=npkp32\n"
    "InternalName=npkp32\n"
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "Version=1.0.0.1\n"
    "[end of kelpie plug-in announcement]\n";

}  // namespace

std::string_view StoredAnnouncementBlock() { return std::string_view(kStoredBlock, sizeof(kStoredBlock) - 1); }

const kpPluginAnnouncement& PluginAnnouncement() {
  static const kpPluginAnnouncement announcement = ParseAnnouncementBlock(StoredAnnouncementBlock()).value();
  return announcement;
}
