// The player's command line: kelpie [options] FILE.kpz.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelpie {

// The exit statuses of the player.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;  // bad usage, or content that can't be played
inline constexpr int kExitRuntimeError = 2;

// The largest window the player makes (each side), and the default client size.
inline constexpr int32_t kMaxWindowSide = 4096;
inline constexpr int32_t kDefaultWidth = 800;
inline constexpr int32_t kDefaultHeight = 600;

// The player's own version (the library's is the one it announces).
inline constexpr const char* kPlayerVersion = KP_PLAYER_VERSION;

struct PlayerOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string content;                    // the .kpz file
  std::optional<std::string> input;       // --input: the script of input events
  std::optional<int64_t> ticks;           // --ticks: end after this many ticks
  std::optional<std::string> transcript;  // --transcript: the conversation text at exit
  std::optional<std::string> screenshot;  // --screenshot: the playground's pixels at exit (PNG)
  std::optional<std::string> name;        // --name: the embed's "name" (else the archive's base name)
  std::optional<int32_t> toolbar_x;       // --toolbar X,Y: the embed's "toolbarx" and "toolbary"
  std::optional<int32_t> toolbar_y;
  int32_t width = kDefaultWidth;  // --size WxH: the window's client size
  int32_t height = kDefaultHeight;
};

struct ParsedOptions {
  std::optional<PlayerOptions> options;  // nothing when the command line is refused
  std::string error;                     // why it was refused
};

// Reads the arguments after the program name. Options may be written
// "--ticks 5" or "--ticks=5"; "--" ends the options; a later option of the
// same kind replaces an earlier one. "--help" (or "-h") and "--version" need
// no file. A --screenshot name must end in ".png" (any letter case).
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The text of --help: every option and the exit statuses.
std::string UsageText();

// The embed's default "name": the file's last path component without its
// extension ("games/Guess.kpz" gives "Guess").
std::string DefaultContentName(const std::string& content_path);

}  // namespace kelpie
