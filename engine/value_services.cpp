/*
 * Keeps one process-wide pointer to the installed services and falls back to a shared default
 * instance when it is null. The base methods below are that default's answers, and also those of
 * any derived class that does not override them.
 */
#include "engine/value_services.h"

namespace {

kpValueServices* current_services = nullptr;

kpValueServices& DefaultServices() {
  static kpValueServices services;
  return services;
}

}  // namespace

kpValueServices::~kpValueServices() {
  // Destroying the installed instance uninstalls it, so Current() returns the default instead of a
  // dead object. Destroying another instance changes nothing.
  if (current_services == this) current_services = nullptr;
}

kpValueServices& kpValueServices::Current() { return current_services ? *current_services : DefaultServices(); }

kpValueServices* kpValueServices::SetCurrent(kpValueServices* services) {
  kpValueServices* previous = current_services;
  current_services = services;
  return previous;
}

kpHashTable* kpValueServices::StringTable() { return nullptr; }
kpNameTable* kpValueServices::GlobalBoxes() { return nullptr; }
const std::string* kpValueServices::PictureName(int32_t) { return nullptr; }
int32_t kpValueServices::FindPicture(std::string_view) { return -1; }
const std::string* kpValueServices::ObjectTypeName(int32_t) { return nullptr; }
int32_t kpValueServices::FindObjectType(std::string_view) { return -1; }
std::string kpValueServices::SoundName(int32_t) { return "<unknown>"; }
// Fails without writing to the handle, so the caller's value stays as it was.
int32_t kpValueServices::FindSound(std::string_view, int32_t*) { return -2; }
kpGaggleTable* kpValueServices::GaggleTable() { return nullptr; }
int32_t kpValueServices::FindTask(std::string_view) { return -1; }
kpData* kpValueServices::ACOf(kpActivationRecord*) { return nullptr; }
kpProcess* kpValueServices::ProcessOf(kpActivationRecord*) { return nullptr; }
void kpValueServices::SetListening(kpActivationRecord*, bool) {}
