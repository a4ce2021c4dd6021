// Loads the built libnpkp32.so as a host would (the path the build compiled in,
// or $KP_LIBRARY), or the built platform layer libkpplatform.so, and looks
// their exports up by name.
#pragma once

#include <stdexcept>
#include <string>

namespace kptest {

class Library {
 public:
  Library();
  // The library at that path.
  explicit Library(std::string path);
#if !defined(_WIN32)
  // The platform layer the run time was built with (on Windows it is linked
  // into the library and into every program).
  static Library Platform() { return Library(KP_TEST_PLATFORM_LIBRARY); }
#endif
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const std::string& path() const { return path_; }
  // The address of an exported function, or null; `As` casts it.
  void* Find(const char* name) const;
  template <typename F>
  F* As(const char* name) const {
    return reinterpret_cast<F*>(Find(name));
  }
  // As `As`, but a name the library does not export throws std::runtime_error.
  template <typename F>
  F* Need(const char* name) const {
    F* function = As<F>(name);
    if (function == nullptr) throw std::runtime_error(path_ + " does not export " + name);
    return function;
  }

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace kptest
