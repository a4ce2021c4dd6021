// The platform's C interface for hosts (host_api.h): the window system and
// time. Windows, message boxes and sound are in the host_api_*.cpp files.
#include "platform/host_api.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/window_model/virtual_clock.h"
#include "platform/window_model/window_model.h"
#include "platform/windows_system.h"

namespace {

constexpr int64_t kDayMs = 24 * 3600 * 1000;
// Calendar times further out than this are refused, so that adding the time
// run can never overflow.
constexpr int64_t kCalendarLimit = int64_t{1} << 62;

// The virtual clock's time, in ms since it stood at start; 0 when the
// window system no longer runs on a virtual clock or its clock is behind start
// (a fresh one has been made since).
int64_t VirtualMsSince(uint64_t start) {
  const platform::WindowModel* model = platform::VirtualClockModel();
  if (model == nullptr || model->TimerClockMs() < start) return 0;
  return static_cast<int64_t>(model->TimerClockMs() - start);
}

}  // namespace

int32_t kpplat_SelectBackend(const char* name) {
  if (name == nullptr || !platform::SelectWindowSystem(name)) return 0;
  kpplat_UseRealClocks();  // clocks fixed to the old system's virtual clock
  return 1;
}

int32_t kpplat_RunFor(int32_t ms) {
  platform::WindowModel* model = platform::VirtualClockModel();
  if (ms <= 0 || model == nullptr) return 0;
  return static_cast<int32_t>(platform::RunVirtualClock(*model, static_cast<uint32_t>(ms)));
}

int32_t kpplat_Tick() {
  platform::WindowModel* model = platform::VirtualClockModel();
  return model != nullptr && platform::TickVirtualClock(*model) ? 1 : 0;
}

int64_t kpplat_Now() {
  const platform::WindowModel* model = platform::VirtualClockModel();
  return model != nullptr ? static_cast<int64_t>(model->TimerClockMs()) : 0;
}

int32_t kpplat_FixClocks(int64_t calendar_seconds, int32_t day_milliseconds) {
  const platform::WindowModel* model = platform::VirtualClockModel();
  if (model == nullptr || day_milliseconds < 0 || day_milliseconds >= kDayMs || calendar_seconds > kCalendarLimit ||
      calendar_seconds < -kCalendarLimit) {
    return 0;
  }
  const uint64_t start = model->TimerClockMs();
  platform::SetCalendarSource([calendar_seconds, start] { return calendar_seconds + VirtualMsSince(start) / 1000; });
  platform::SetTimeOfDaySource([day_milliseconds, start] {
    const int64_t ms = (day_milliseconds + VirtualMsSince(start)) % kDayMs;
    platform::TimeOfDay time;
    time.seconds = static_cast<int32_t>(ms / 1000);
    time.milliseconds = static_cast<int32_t>(ms % 1000);
    return time;
  });
  return 1;
}

int32_t kpplat_UseRealClocks() {
  platform::SetCalendarSource({});
  platform::SetTimeOfDaySource({});
  return 1;
}
