/*
 * Starts an Xvfb process, learns its display number through a pipe, and drives that display over
 * one Xlib connection. The constructor ends with either an open connection or an error text, so
 * ok() must hold before a call that talks to the server. Input calls queue XTEST events and end in
 * a Sync; the server has then taken the input, but the program under test may still have to react,
 * which is what polling with WaitUntil is for.
 */
#include "tests/gui/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <thread>

// POSIX leaves this declaration to the program. It is handed to posix_spawn, so the server
// inherits the test's environment.
extern char** environ;

namespace kptest::gui {
namespace {

// The descriptor Xvfb writes its display number to.
constexpr int kDisplayFd = 3;
constexpr int kStartLimitMs = 20000;

// A window without a name gives an empty title. The name is Xlib's memory and goes back through
// XFree once copied.
std::string WindowTitle(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

// X errors (a window gone between two calls) are no failure of a test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The condition is tested before the first sleep and once more after the deadline, so a limit of 0
// still tests it and a change during the last sleep is not missed. It may be called many times, so
// it must bear repeating.
bool WaitUntil(const std::function<bool()>& done, int limit_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

XDisplay::XDisplay() {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end goes first: it may be the very descriptor the write end is moved to.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // With only the standard descriptors open, the pipe is 3 and 4: the child closes 3, then copies
  // 4 onto it. The other order would close the copy.
  posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string fd_text = std::to_string(kDisplayFd);
  std::vector<std::string> args = {KP_TEST_XVFB, "-displayfd", fd_text, "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno, and argv[0] is taken as a path without
  // a search through PATH.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, a server that died early would give no end of file, and
  // the read below would wait out its limit.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    error_ = std::string("cannot start Xvfb: ") + std::strerror(spawned);
    return;
  }
  server_pid_ = pid;
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  // One byte is read at a time up to the line end, so "57\n" gives "57". The limit starts anew for
  // each byte; end of file also ends the loop.
  while (poll(&wait, 1, kStartLimitMs) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  // server_pid_ is already set here, so the destructor still stops the server after this failure.
  if (number.empty()) {
    error_ = "Xvfb said no display number";
    return;
  }
  name_ = ":" + number;
  // Xlib's default handler ends the process on an error. The handler set here is shared by every
  // connection of the process.
  XSetErrorHandler(IgnoreErrors);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) error_ = "cannot open the display " + name_;
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // Without XTEST no input could be sent, so the connection is dropped and ok() turns false.
  if (display_ != nullptr && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    error_ = "the X server has no XTEST";
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

// The connection closes before the server stops, because Xlib ends the process when it finds its
// server gone. The wait collects the child and is repeated when a signal interrupts it.
XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
  if (server_pid_ > 0) {
    kill(server_pid_, SIGTERM);
    int status = 0;
    while (waitpid(server_pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::vector<std::string> XDisplay::Environment() const {
  return {"DISPLAY=" + name_, "WAYLAND_DISPLAY=", "GDK_BACKEND=x11", "NO_AT_BRIDGE=1", "GDK_SCALE=1",
          "GDK_DPI_SCALE=1", "GSETTINGS_BACKEND=memory", "GTK_IM_MODULE=gtk-im-context-simple"};
}

// GTK reads these variables as it opens its display, so this must come before that. Each entry is
// split at its first equals sign and replaces a value already set.
void XDisplay::ExportEnvironment() const {
  for (const std::string& entry : Environment()) {
    const size_t equals = entry.find('=');
    setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
}

void XDisplay::Sync() const { XSync(display_, False); }

// Only direct children of the root are searched, so a window that a window manager had put inside
// a frame would not be found.
Window XDisplay::WaitForWindow(const std::string& title, int limit_ms) const {
  Window found = 0;
  WaitUntil(
      [&] {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
        for (unsigned i = 0; i < count && found == 0; ++i) {
          XWindowAttributes attributes;
          // A window that vanished after the tree was read fails here and is passed over. One that
          // is not yet viewable is left for a later round.
          if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
              WindowTitle(display_, children[i]) == title) {
            found = children[i];
          }
        }
        if (children != nullptr) XFree(children);
        return found != 0;
      },
      limit_ms);
  return found;
}

// A window that exists but is not viewable, such as a hidden one, counts as absent.
bool XDisplay::Exists(Window window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

ScreenPoint XDisplay::Origin(Window window) const {
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

// The root window is read, so the pixels include whatever covers a window. The result is empty
// when the server refuses, as for a rectangle reaching past the screen.
std::vector<uint32_t> XDisplay::Capture(ScreenPoint at, int width, int height) const {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), at.x, at.y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

bool XDisplay::SavePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
  std::vector<uint8_t> bytes;
  for (uint32_t p : pixels) {
    // Red goes first: 0xCC8000 becomes the bytes CC, 80, 00. The row stride of 0 below means rows
    // without padding, so pixels must hold width times height entries.
    bytes.push_back(static_cast<uint8_t>(p >> 16));
    bytes.push_back(static_cast<uint8_t>(p >> 8));
    bytes.push_back(static_cast<uint8_t>(p));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

void XDisplay::MoveTo(ScreenPoint point) const {
  XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
  Sync();
}

// Control goes down before the button and up after it, so both button events carry the modifier.
void XDisplay::Click(ScreenPoint point, unsigned button, bool control) const {
  MoveTo(point);
  const KeyCode control_key = XKeysymToKeycode(display_, XK_Control_L);
  if (control) XTestFakeKeyEvent(display_, control_key, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, control_key, False, CurrentTime);
  Sync();
}

KeyCode XDisplay::KeyCodeOf(unsigned long keysym) const {
  KeyCode key = XKeysymToKeycode(display_, keysym);
  if (key != 0) return key;
  // A key symbol the keyboard has not (a dead key, a Greek letter): it is put
  // on a key that has none, as a keyboard layout of that language would.
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display_, &first, &last);
  int per_key = 0;
  KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &per_key);
  if (map == nullptr) return 0;
  for (int code = last; code >= first && key == 0; --code) {
    bool unused = true;
    // A key is free only when all its per_key entries are empty. Its row starts at (code - first)
    // * per_key: with first 8, per_key 7 and code 10, at entry 14.
    for (int i = 0; i < per_key; ++i) unused = unused && map[(code - first) * per_key + i] == NoSymbol;
    if (unused) key = static_cast<KeyCode>(code);
  }
  XFree(map);
  if (key == 0) return 0;
  KeySym symbol = keysym;
  XChangeKeyboardMapping(display_, key, 1, &symbol, 1);
  Sync();
  return key;
}

// The caller must know whether the symbol needs shift, since the lookup gives only the key and not
// the shift level.
void XDisplay::Key(unsigned long keysym, bool shift) const {
  const KeyCode key = KeyCodeOf(keysym);
  const KeyCode shift_key = XKeysymToKeycode(display_, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display_, shift_key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shift_key, False, CurrentTime);
  Sync();
}

void XDisplay::Type(const std::string& text) const {
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      // Key symbols of printable Latin-1 characters equal their codes, so 'Q' is sent as the key
      // 'q' with shift held.
      Key(static_cast<unsigned long>(c - 'A' + 'a'), true);
    } else if (c == ' ') {
      Key(XK_space);
    } else {
      Key(static_cast<unsigned long>(static_cast<unsigned char>(c)));
    }
  }
}

// The window must be viewable, or the server refuses the focus.
void XDisplay::Focus(Window window) const {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  Sync();
}

// This is a request the program may decline, and the window can still be there on return; poll
// Exists to see it go.
void XDisplay::Close(Window window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  Sync();
}

}  // namespace kptest::gui
