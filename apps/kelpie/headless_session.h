// One headless play of a content file: the headless window system on a
// virtual clock, and the event loop that runs tick by tick, replays the input
// script, answers the program's reads from stdin and ends as the options say.
// Message boxes are answered OK at once and written to stderr.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <vector>

#include "apps/kelpie/input_script.h"
#include "apps/kelpie/session.h"

namespace kelpie {

// The virtual clock's start: 2000-01-01 12:00:00 (UTC) as calendar seconds,
// and noon as the time of day, whatever the time zone.
inline constexpr int64_t kVirtualCalendarStart = 946728000;
inline constexpr int32_t kVirtualDayStart = 12 * 3600;

class HeadlessSession : public Session {
 public:
  HeadlessSession(const PlayerOptions& options, std::vector<InputEvent> events, std::istream& in, std::FILE* out,
                  std::FILE* err);
  ~HeadlessSession() override;

 private:
  bool Prepare() override;
  void Play() override;

  void Deliver(const InputEvent& event);
  // Reads a line from stdin and types it with Enter into the input line;
  // false at the end of stdin.
  bool AnswerFromStdin();

  std::vector<InputEvent> events_;
  std::istream& in_;
  bool stdin_ended_ = false;
};

}  // namespace kelpie
