// What the file tests make on disk, on every system: folders, links, hard
// links and FIFOs, and what they read back of them. Where the system can't
// make a kind of entry (Windows has no FIFOs; Wine makes no links of its
// own) the call says so with false, and the test leaves that case out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kptest {

// True where MakeLink always succeeds (POSIX); elsewhere a test goes on
// without the link.
#if defined(_WIN32)
inline constexpr bool kLinksAlwaysMade = false;
#else
inline constexpr bool kLinksAlwaysMade = true;
#endif

// A new folder (mode 0700 where files have modes).
bool MakeFolder(const std::string& path);
// A symbolic link at `link` to `target` (on Windows a symbolic link, for a
// folder a junction if need be). False when none could be made.
bool MakeLink(const std::string& target, const std::string& link);
// A second name for an existing file.
bool MakeHardLink(const std::string& existing, const std::string& link);
// A named pipe (POSIX only).
bool MakeFifo(const std::string& path);
// True when the path names a link itself (not followed).
bool IsLink(const std::string& path);
// The permission bits of the file itself (not followed); nothing on a system
// without them or for a missing file.
std::optional<uint32_t> PermissionBits(const std::string& path);

}  // namespace kptest
