// kpClassRegistry: the creatable command classes by name. The factory's id
// table names classes; the registry turns a name into an object of that class.
//
// The process-wide registry holds the command base and the family bases from
// its first use (kpRegisterCommandBases); the layer that puts the system
// together registers the command classes of every family in it before it
// makes a run time. Tests may register classes of their own at any time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class kpCommand;

using kpCommandCreator = std::unique_ptr<kpCommand> (*)();

struct kpCommandClass {
  std::string name;
  kpCommandCreator create = nullptr;
  // The flags of the class's row of the command table (kpCommandFlag); 0 for
  // a class that has none.
  uint32_t flags = 0;
};

class kpClassRegistry {
 public:
  kpClassRegistry() = default;
  kpClassRegistry(const kpClassRegistry&) = delete;
  kpClassRegistry& operator=(const kpClassRegistry&) = delete;

  // The process-wide registry, holding every class of the system.
  static kpClassRegistry& Instance();

  // Registers a class under its name; false (nothing changes) when the name
  // is empty or taken, or the creator is null.
  bool Register(std::string_view name, kpCommandCreator create, uint32_t flags = 0);
  // Registers a class that names itself with KP_COMMAND_CLASS.
  template <class T>
  bool Register() {
    return Register(T::kClassName, &Create<T>);
  }

  // The class of that name (exact); null when none is registered.
  const kpCommandClass* Find(std::string_view name) const;

  template <class T>
  static std::unique_ptr<kpCommand> Create() {
    return std::make_unique<T>();
  }

 private:
  std::map<std::string, std::unique_ptr<kpCommandClass>, std::less<>> classes_;
};

// Registers the command base and the family bases (engine/command_classes.cpp).
void kpRegisterCommandBases(kpClassRegistry& registry);
