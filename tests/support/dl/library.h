// Loads the built libnpkp32.so as a host would (the path the build compiled in,
// or $KP_LIBRARY) and looks its exports up by name.
#pragma once

#include <string>

namespace kptest {

class Library {
 public:
  Library();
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

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace kptest
