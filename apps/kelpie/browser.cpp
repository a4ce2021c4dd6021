/*
 * Plays the browser's side of the plug-in interface for one embedded instance. The constructor
 * fills the table of browser functions, and Start trades it for the plug-in's own table; the later
 * calls go through that table, so Start has to succeed before NewInstance, and NewInstance before
 * SetWindow or DeliverFile. The two flags started_ and instance_alive_ record which steps need
 * undoing. Teardown runs in reverse, the instance first and then the plug-in, and the destructor
 * performs whatever of it is still due.
 */
#include "apps/kelpie/browser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kelpie {
namespace {

// The browser services. The plug-in calls none of them; those that would
// reach the network or a page report that this browser has none.
NPError GetUrl(NPP, const char*, const char*) { return NPERR_GENERIC_ERROR; }
NPError PostUrl(NPP, const char*, const char*, uint32_t, const char*, NPBool) { return NPERR_GENERIC_ERROR; }
NPError RequestRead(NPStream*, void*) { return NPERR_GENERIC_ERROR; }
NPError NewStreamFromPlugin(NPP, NPMIMEType, const char*, NPStream**) { return NPERR_GENERIC_ERROR; }
// A negative count is how this call reports failure, since 0 would read as a write that took no
// bytes.
int32_t WriteFromPlugin(NPP, NPStream*, int32_t, void*) { return -1; }
NPError DestroyStreamFromPlugin(NPP, NPStream*, NPError) { return NPERR_GENERIC_ERROR; }
void Status(NPP, const char*) {}
const char* UserAgent(NPP) { return "kelpie/1.0"; }
// malloc(0) may return null, which a plug-in would take for lack of memory, so a request for 0
// bytes gets 1.
void* MemAlloc(uint32_t size) { return std::malloc(size == 0 ? 1 : size); }
// Has to stay the counterpart of MemAlloc: memory the plug-in got there comes back here, and
// DestroyInstance frees saved data through it too.
void MemFree(void* pointer) { std::free(pointer); }
uint32_t MemFlush(uint32_t) { return 0; }
void ReloadPlugins(NPBool) {}
void* GetJavaEnv() { return nullptr; }
void* GetJavaPeer(NPP) { return nullptr; }

// The largest piece of the stream handed to NPP_Write at once.
constexpr int32_t kChunkSize = 64 * 1024;
// How often in a row the plug-in may take nothing before the stream is given up.
constexpr int kMaxIdleWrites = 64;

std::string Describe(NPError error) { return "error " + std::to_string(error); }

}  // namespace

// Keeps only a reference to the library, which therefore has to outlive this object: the
// destructor may still call into it.
Browser::Browser(const PluginLibrary& library) : library_(library) {
  browser_table_.size = sizeof(NPNetscapeFuncs);
  // Major version in the high byte, minor in the low one: 1 and 2 would give 0x0102.
  browser_table_.version = (NP_VERSION_MAJOR << 8) | NP_VERSION_MINOR;
  browser_table_.geturl = GetUrl;
  browser_table_.posturl = PostUrl;
  browser_table_.requestread = RequestRead;
  browser_table_.newstream = NewStreamFromPlugin;
  browser_table_.write = WriteFromPlugin;
  browser_table_.destroystream = DestroyStreamFromPlugin;
  browser_table_.status = Status;
  browser_table_.uagent = UserAgent;
  browser_table_.memalloc = MemAlloc;
  browser_table_.memfree = MemFree;
  browser_table_.memflush = MemFlush;
  browser_table_.reloadplugins = ReloadPlugins;
  browser_table_.getJavaEnv = GetJavaEnv;
  browser_table_.getJavaPeer = GetJavaPeer;
  plugin_table_.size = sizeof(NPPluginFuncs);
  mime_type_ = library.announcement().mime_type;
}

Browser::~Browser() {
  DestroyInstance();
  Shutdown();
}

// A failure after NP_Initialize leaves started_ set, so the plug-in still gets its NP_Shutdown
// from the destructor.
bool Browser::Start(std::string* error) {
  if (const NPError result = library_.GetEntryPoints(&plugin_table_); result != NPERR_NO_ERROR) {
    *error = "the plug-in refused its function table (NP_GetEntryPoints: " + Describe(result) + ")";
    return false;
  }
  if (const NPError result = library_.Initialize(&browser_table_); result != NPERR_NO_ERROR) {
    *error = "the plug-in refused to start (NP_Initialize: " + Describe(result) + ")";
    return false;
  }
  // Set before the table check below, because the plug-in is initialized by now and must be shut
  // down even when that check fails.
  started_ = true;
  // The other methods call these eight pointers without testing them, so a new call through
  // plugin_table_ needs its pointer added here.
  if (plugin_table_.newp == nullptr || plugin_table_.destroy == nullptr || plugin_table_.setwindow == nullptr ||
      plugin_table_.newstream == nullptr || plugin_table_.destroystream == nullptr || plugin_table_.asfile == nullptr ||
      plugin_table_.writeready == nullptr || plugin_table_.write == nullptr) {
    *error = "the plug-in's function table lacks instance functions";
    return false;
  }
  return true;
}

bool Browser::NewInstance(const std::vector<std::pair<std::string, std::string>>& attributes, std::string* error) {
  // The plug-in copies what it keeps; the texts live through the call.
  std::vector<std::string> names;
  std::vector<std::string> values;
  for (const auto& [name, value] : attributes) {
    names.push_back(name);
    values.push_back(value);
  }
  // The pointers are taken only after both lists are complete, since a push_back could move the
  // strings and leave earlier pointers dangling.
  std::vector<char*> name_pointers;
  std::vector<char*> value_pointers;
  for (size_t i = 0; i < names.size(); ++i) {
    name_pointers.push_back(names[i].data());
    value_pointers.push_back(values[i].data());
  }
  // A null ends each list but isn't counted: two attributes give an argument count of 2 and three
  // pointers.
  name_pointers.push_back(nullptr);
  value_pointers.push_back(nullptr);
  // The interface wants a writable char*, so the plug-in gets a copy and can't alter mime_type_
  // for the later stream.
  std::string mime_type = mime_type_;
  const NPError result =
      plugin_table_.newp(mime_type.data(), &instance_, NP_EMBED, static_cast<int16_t>(names.size()),
                         name_pointers.data(), value_pointers.data(), nullptr);
  if (result != NPERR_NO_ERROR) {
    *error = "the plug-in refused the embed (NPP_New: " + Describe(result) + ")";
    return false;
  }
  // Set only after success, so an instance that NPP_New refused never gets an NPP_Destroy.
  instance_alive_ = true;
  return true;
}

bool Browser::SetWindow(void* window, int32_t width, int32_t height, std::string* error) {
  // The record is a member rather than a local, so a plug-in that keeps the pointer still finds it
  // after the call returns.
  window_.window = window;
  window_.x = 0;
  window_.y = 0;
  window_.width = static_cast<uint32_t>(width);
  window_.height = static_cast<uint32_t>(height);
  // The order is top, left, bottom, right, so height comes before width: 800x600 gives {0, 0, 600,
  // 800}. The fields are 16 bits wide.
  window_.clipRect = {0, 0, static_cast<uint16_t>(height), static_cast<uint16_t>(width)};
  window_.type = NPWindowTypeWindow;
  if (const NPError result = plugin_table_.setwindow(&instance_, &window_); result != NPERR_NO_ERROR) {
    *error = "the plug-in refused the window (NPP_SetWindow: " + Describe(result) + ")";
    return false;
  }
  return true;
}

bool Browser::DeliverFile(const std::string& path, std::string* error) {
  std::error_code code;
  const std::filesystem::path absolute = std::filesystem::absolute(path, code).lexically_normal();
  const std::string local_path = code ? path : absolute.string();
  // This overwrites the code from making the path absolute; from here on it tells only whether the
  // size is known.
  const auto size = std::filesystem::file_size(local_path, code);
  std::string url = "file://" + local_path;

  NPStream stream{};
  stream.ndata = this;
  stream.url = url.c_str();
  // The field has 32 bits, so a file of 5 GiB is announced as 4294967295 bytes; 0 stands for an
  // unknown length.
  stream.end = code ? 0 : static_cast<uint32_t>(std::min<uintmax_t>(size, UINT32_MAX));
  // The plug-in may change this during the call, and its answer decides below whether it gets
  // bytes, a path or both.
  uint16_t stream_type = NP_NORMAL;
  std::string mime_type = mime_type_;
  if (const NPError result = plugin_table_.newstream(&instance_, mime_type.data(), &stream, 0, &stream_type);
      result != NPERR_NO_ERROR) {
    *error = "the plug-in refused the content (NPP_NewStream: " + Describe(result) + ")";
    return false;
  }

  NPError reason = NPRES_DONE;
  if (stream_type != NP_ASFILEONLY) {
    // The bytes, as a browser hands them over while they arrive.
    std::FILE* file = std::fopen(local_path.c_str(), "rb");
    if (file == nullptr) {
      // No early return here: the plug-in has accepted the stream, so it still has to see it
      // destroyed, with this reason.
      reason = NPRES_NETWORK_ERR;
    } else {
      std::vector<char> buffer(kChunkSize);
      int32_t offset = 0;
      int idle = 0;
      // The unread part of the buffer is the pending bytes from start on; the file is read again
      // only when pending is 0.
      size_t pending = 0;
      size_t start = 0;
      while (reason == NPRES_DONE) {
        if (pending == 0) {
          pending = std::fread(buffer.data(), 1, buffer.size(), file);
          start = 0;
          if (pending == 0) break;
        }
        const int32_t ready = plugin_table_.writeready(&instance_, &stream);
        // The plug-in sets the pace: with 65536 bytes pending and 1000 announced, 1000 are
        // offered. An answer of 0 or less offers nothing and counts as an idle round.
        int32_t length = static_cast<int32_t>(std::min<size_t>(pending, ready > 0 ? ready : 0));
        // Offsets are 32-bit: a plug-in takes no more than that from one stream.
        if (length > INT32_MAX - offset) length = INT32_MAX - offset;
        // At the last offset nothing more can be offered, so the loop ends with the reason still
        // NPRES_DONE and a longer file counts as delivered.
        if (length == 0 && offset == INT32_MAX) break;
        const int32_t taken =
            length > 0 ? plugin_table_.write(&instance_, &stream, offset, length, buffer.data() + start) : 0;
        if (taken < 0) {
          reason = NPRES_USER_BREAK;  // the plug-in gave the stream up
        } else if (taken == 0) {
          // Without this limit a plug-in that is never ready would hold the loop forever; the 65th
          // idle round in a row ends it, and any progress resets the count.
          if (++idle > kMaxIdleWrites) reason = NPRES_NETWORK_ERR;
        } else {
          idle = 0;
          // A plug-in may take less than offered: 16384 of 65536 moves start and offset on by
          // 16384 and leaves 49152 pending for the next round.
          const size_t used = std::min<size_t>(static_cast<size_t>(taken), pending);
          start += used;
          pending -= used;
          offset += static_cast<int32_t>(used);
        }
      }
      // fread returns 0 both at the end of the file and on a read error, and only ferror tells
      // them apart.
      if (std::ferror(file)) reason = NPRES_NETWORK_ERR;
      std::fclose(file);
    }
  }
  // NP_ASFILE gets the path after the bytes, NP_ASFILEONLY the path alone; a broken delivery gives
  // no path.
  if (reason == NPRES_DONE && (stream_type == NP_ASFILE || stream_type == NP_ASFILEONLY)) {
    plugin_table_.asfile(&instance_, &stream, local_path.c_str());
  }
  plugin_table_.destroystream(&instance_, &stream, reason);
  if (reason != NPRES_DONE) {
    *error = "the content could not be handed to the plug-in";
    return false;
  }
  return true;
}

// Does nothing without a live instance, so calling it by hand and again from the destructor is
// fine.
void Browser::DestroyInstance() {
  if (!instance_alive_) return;
  // Cleared before the call, so a nested call during NPP_Destroy can't destroy the instance twice.
  instance_alive_ = false;
  NPSavedData* saved = nullptr;
  plugin_table_.destroy(&instance_, &saved);
  // Saved data belongs to the browser once handed over; this one keeps none.
  if (saved != nullptr) {
    MemFree(saved->buf);
    MemFree(saved);
  }
}

void Browser::Shutdown() {
  if (!started_) return;
  started_ = false;
  library_.Shutdown();
}

}  // namespace kelpie
