// kpValueServices: what value cells (kpData) need from the rest of the run
// time: the string table, the global boxes, the scene's picture and object-type
// names, the sound manager's names, the gaggle table, the task table, and the
// AC and process of a task call (for the conversation requests).
//
// The run-time manager installs one as the process-wide current services while
// a run time exists. Every operation has a default that answers as for an
// unknown index, so an implementation overrides what it has, and with no
// current services at all the default instance answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class kpActivationRecord;
class kpData;
class kpGaggleTable;
class kpHashTable;
class kpNameTable;
class kpProcess;

class kpValueServices {
 public:
  kpValueServices() = default;
  virtual ~kpValueServices();
  kpValueServices(const kpValueServices&) = delete;
  kpValueServices& operator=(const kpValueServices&) = delete;

  // The current services; never null (a default instance when none is set).
  static kpValueServices& Current();
  // Installs services (null: none) and returns the previous ones (null when none was set).
  static kpValueServices* SetCurrent(kpValueServices* services);

  // The run time's string table; null when there is none.
  virtual kpHashTable* StringTable();
  // The global box table; null when there is none.
  virtual kpNameTable* GlobalBoxes();

  // The scene's picture name at an index; null when the index names none.
  virtual const std::string* PictureName(int32_t index);
  // Index of the picture of that name (letter case ignored); -1 when none.
  virtual int32_t FindPicture(std::string_view name);
  // The scene's object-type name at an index; null when the index names none.
  virtual const std::string* ObjectTypeName(int32_t index);
  // Index of the object type of that name (letter case ignored); -1 when none.
  virtual int32_t FindObjectType(std::string_view name);

  // The sound manager's name of a sound handle; "<unknown>" when it names none.
  virtual std::string SoundName(int32_t handle);
  // Looks a sound up in the sound folders and registers it when new: 0 with
  // *handle set, or -2 (handle 0 when the file was not found, untouched when
  // there is no sound manager).
  virtual int32_t FindSound(std::string_view name, int32_t* handle);

  // The run time's gaggle table; null when there is none.
  virtual kpGaggleTable* GaggleTable();

  // Index of the task of that name (letter case ignored); -1 when none.
  virtual int32_t FindTask(std::string_view name);

  // The AC cell of a task call; null for a null record.
  virtual kpData* ACOf(kpActivationRecord* record);
  // The process that runs a task call; null when none.
  virtual kpProcess* ProcessOf(kpActivationRecord* record);
  // Sets the state of the task call's process: listening (4) when the flag is
  // set, running (5) when it is clear. Nothing for a null record or process.
  virtual void SetListening(kpActivationRecord* record, bool listening);
};

// Installs services for the life of the object and restores the previous ones.
class kpValueServicesScope {
 public:
  explicit kpValueServicesScope(kpValueServices* services) : previous_(kpValueServices::SetCurrent(services)) {}
  ~kpValueServicesScope() { kpValueServices::SetCurrent(previous_); }
  kpValueServicesScope(const kpValueServicesScope&) = delete;
  kpValueServicesScope& operator=(const kpValueServicesScope&) = delete;

 private:
  kpValueServices* previous_;
};
