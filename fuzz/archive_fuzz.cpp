// Unpacks arbitrary bytes as a content archive into a fresh folder: nothing may
// crash, only safe flat names may appear, a refusal takes back what it wrote,
// and the folder holds nothing but regular files afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/archive.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto work = platform::MakeUniqueFolder(platform::TemporaryPath(), "kpfuzz-archive-");
  if (!work) std::abort();
  const std::string archive = *work + "input.kpz";
  const auto folder = platform::MakePrivateFolder(*work, "content");
  if (!folder || !platform::WriteWholeFile(archive, std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::abort();
  }
  platform::UnpackLimits limits;
  limits.max_entries = 64;
  limits.max_total_bytes = 1 << 20;
  const platform::UnpackResult result = platform::UnpackArchive(archive, *folder, limits);
  const auto files = platform::ListRegularFiles(*folder);
  for (const std::string& name : files) {
    if (platform::FlatEntryName(name) != name) std::abort();
  }
  if (!result.ok && !files.empty()) std::abort();
  if (!platform::RemoveTree(*folder)) std::abort();  // only files inside: it empties and goes
  platform::RemoveTree(*work);
  return 0;
}
