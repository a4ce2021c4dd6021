// The browser's plug-in library on Windows: LoadLibrary, GetProcAddress under
// the stored (decorated) names of the export table, and the announcement
// read from the version resource as a browser reads it.
#include <windows.h>

#include <vector>

#include "apps/kelpie/plugin_library.h"
#include "host/export_table.h"
#include "platform/text.h"
#include "platform/win32/wide.h"

namespace kelpie {
namespace {

using platform::win32::Narrow;
using platform::win32::Wide;

// A text of the version resource's string table, or nothing.
std::optional<std::string> VersionText(const std::vector<unsigned char>& data, const std::string& block,
                                       const char* key) {
  void* value = nullptr;
  UINT length = 0;
  // For the block 040904E4 and the key MIMEType this asks for \StringFileInfo\040904E4\MIMEType.
  const std::wstring query = Wide("\\StringFileInfo\\" + block + "\\" + key);
  // On success value points into data itself, so there is nothing to free, and data must live
  // until the text is copied.
  if (!::VerQueryValueW(data.data(), query.c_str(), &value, &length) || value == nullptr) return std::nullopt;
  // For a string the length counts characters, not bytes, and can include the terminator, which
  // the loop below strips.
  std::wstring text(static_cast<const wchar_t*>(value), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Narrow(text);
}

// Fills the four digits from the right and keeps leading zeros, since the block's name has a fixed
// width. 0x04E4 gives 4, E, 4, 0 from last to first, so "04E4".
std::string Hex4(uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value = static_cast<uint16_t>(value >> 4)) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

// Loads the version resource as data, finds its language, and reads the strings of that language's
// table. A missing string ends the search with an error that names its key; the fixed numeric
// version is optional.
std::optional<kpPluginAnnouncement> ReadPluginAnnouncement(const std::string& path, std::string* error) {
  const std::wstring file = Wide(path);
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
  std::vector<unsigned char> data(size);
  // The size is tested first, so an empty buffer is not handed to the second call.
  if (size == 0 || !::GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
    *error = path + " is not a Kelpie plug-in: it has no version resource that says what it plays";
    return std::nullopt;
  }
  // The first language and code page of the resource name its string table.
  void* value = nullptr;
  UINT length = 0;
  kpPluginAnnouncement announcement;
  // This length is in bytes: one entry is a 16-bit language followed by a 16-bit code page, so
  // fewer than 4 bytes hold no entry.
  if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
    *error = path + " is not a Kelpie plug-in: its version resource names no language";
    return std::nullopt;
  }
  announcement.language = static_cast<const uint16_t*>(value)[0];
  announcement.code_page = static_cast<const uint16_t*>(value)[1];
  // Language 0x0409 with code page 0x04E4 (1252) names the block "040904E4".
  const std::string block = Hex4(announcement.language) + Hex4(announcement.code_page);
  struct Key {
    const char* name;
    std::string* field;
  };
  // Each row pairs a resource key with the field it fills. The pointers lead into the local
  // announcement, so the table must not outlive it.
  const Key keys[] = {
      {"MIMEType", &announcement.mime_type},         {"FileExtents", &announcement.file_extents},
      {"FileOpenName", &announcement.file_open_name}, {"FileDescription", &announcement.file_description},
      {"InternalName", &announcement.internal_name},  {"FileVersion", &announcement.file_version},
      {"ProductVersion", &announcement.product_version},
  };
  for (const Key& key : keys) {
    std::optional<std::string> text = VersionText(data, block, key.name);
    if (!text) {
      *error = path + " is not a Kelpie plug-in: its version resource lacks " + key.name;
      return std::nullopt;
    }
    *key.field = std::move(*text);
  }
  // A key can be there with an empty value, which the loop lets through; these two must have
  // content.
  if (announcement.mime_type.empty() || AnnouncedExtensions(announcement).empty()) {
    *error = path + " is not a Kelpie plug-in: it announces no MIME type or file extension";
    return std::nullopt;
  }
  if (::VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    announcement.version = {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
  }
  return announcement;
}

namespace loader {

// Returns the folder without a trailing slash, or an empty string when the path can't be had.
std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A result as long as the buffer means the path was cut, so the buffer doubles and the call is
    // repeated. A shorter result is the whole path without its terminator.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string() : Narrow(path.substr(0, slash));
}

void* Load(const std::string& path, std::string* reason) {
  const HMODULE module = ::LoadLibraryW(Wide(path).c_str());
  // The error code is fetched right after the failed load, before another system call can replace
  // it.
  if (module == nullptr) *reason = "error " + std::to_string(::GetLastError());
  return reinterpret_cast<void*>(module);
}

// Callers pass the plain name. The export table turns it into the stored one, and a name without a
// row is looked up as it is.
void* Find(void* handle, const char* name) {
  const kpExportRow* row = FindExport(name);
  const std::string stored = row != nullptr ? std::string(row->stored_name) : std::string(name);
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), stored.c_str()));
}

}  // namespace loader
}  // namespace kelpie
