/*
 * Runs a session on the GTK main loop. Prepare opens the toolkit and sets the sound backend; Play
 * hooks the session into the loop and blocks in Run until something calls Quit. A closed window, a
 * readable stop pipe and an interrupted session all end the loop that way.
 */
#include "apps/kelpie/window_session.h"

#include "apps/kelpie/stop_signals.h"
#include "platform/gtk/gtk_desktop.h"
#include "platform/sound.h"

namespace kelpie {

WindowSession::WindowSession(const PlayerOptions& options, std::FILE* out, std::FILE* err)
    : Session(options, out, err) {}

// The handlers are global to the toolkit, and one captures this session, so both are cleared
// before it goes.
WindowSession::~WindowSession() {
  platform::gtk::SetAfterEventsHandler({});
  platform::gtk::SetCloseHandler({});
}

bool WindowSession::Prepare() {
  std::string error;
  if (!platform::gtk::Install(&error)) {
    Note("cannot open a window: " + error + "; play with --headless");
    return false;
  }
  // Silent without an audio device; a sound never fails the program.
  platform::SetSoundBackend(platform::MakeSdlSoundBackend());
  return true;
}

void WindowSession::Play() {
  platform::gtk::SetCloseHandler([](platform::WindowHandle) { platform::gtk::Quit(); });
  platform::gtk::SetAfterEventsHandler([this] {
    Report();
    // Checked after Report, so that what Report finds out can end this same round.
    if (Interrupted()) platform::gtk::Quit();
  });
  platform::gtk::WatchReadable(StopSignalDescriptor(), [] { platform::gtk::Quit(); });
  platform::gtk::Run();
  platform::gtk::SetAfterEventsHandler({});
}

}  // namespace kelpie
