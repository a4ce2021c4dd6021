#include "host/plugin/plugin_announcement.h"

namespace {

// Kept in a section of its own so that it is easy to find in the file (on
// Windows, where a browser reads the version resource instead, in the
// library's read-only data); never removed by the linker even though nothing
// refers to it by name.
#if defined(_WIN32)
#define KP_ANNOUNCEMENT_SECTION __attribute__((used))
#else
#define KP_ANNOUNCEMENT_SECTION __attribute__((used, section(".kelpie_announcement")))
#endif

KP_ANNOUNCEMENT_SECTION const char kStoredBlock[] =
    "[kelpie plug-in announcement]\n"
#define KP_ANNOUNCEMENT_ROW(key, value) #key "=" value "\n"
#include "host/plugin/plugin_announcement.def"
#undef KP_ANNOUNCEMENT_ROW
    "[end of kelpie plug-in announcement]\n";

}  // namespace

std::string_view StoredAnnouncementBlock() { return std::string_view(kStoredBlock, sizeof(kStoredBlock) - 1); }

const kpPluginAnnouncement& PluginAnnouncement() {
  static const kpPluginAnnouncement announcement = ParseAnnouncementBlock(StoredAnnouncementBlock()).value();
  return announcement;
}
