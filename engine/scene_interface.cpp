/*
 * Supplies the fallback behaviour behind kpSceneInterface, so a derived scene can leave out
 * whatever it does not support. Set-up and clean-up do nothing, name lookups give null or -1, and
 * the operations by object id return 0. That 0 means no object was reached: location and flag
 * outputs are left unwritten, so a caller must test the result before reading them.
 */
#include "engine/scene_interface.h"

#include <cstring>

kpSceneInterface::~kpSceneInterface() = default;

void kpSceneInterface::Init(const std::vector<kpObjectTypeSetup>&, const std::vector<std::string>&,
                            platform::WindowHandle, int32_t) {}
void kpSceneInterface::CleanUp() {}
void* kpSceneInterface::RestorePalettes() { return nullptr; }
void kpSceneInterface::ClickProcessEnded(int32_t, int32_t) {}
// Drops the process pointer and forwards, so a scene that overrides only ClickProcessEnded still
// hears of removals. A scene that must tell an old process from a newer one has to override this
// one.
void kpSceneInterface::ClickProcessRemoved(int32_t object_id, int32_t ctrl, const kpProcess*) {
  ClickProcessEnded(object_id, ctrl);
}
const std::string* kpSceneInterface::GetPictureName(int32_t) { return nullptr; }
int32_t kpSceneInterface::FindPicture(std::string_view) { return -1; }
const std::string* kpSceneInterface::GetObjectTypeName(int32_t) { return nullptr; }
int32_t kpSceneInterface::FindObjectType(std::string_view) { return -1; }

bool kpSceneInterface::HasObject(int32_t) const { return false; }
int32_t kpSceneInterface::GetObjectNameById(int32_t, int32_t, char* buffer, int32_t length) const {
  // The buffer is cleared even though no name is found, so a caller that prints it regardless gets
  // an empty text; a null buffer or a length of 0 or less is left alone.
  if (buffer != nullptr && length > 0) std::memset(buffer, 0, static_cast<size_t>(length));
  return 0;
}
int32_t kpSceneInterface::GetObjectLocationById(int32_t, int32_t*, int32_t*) const { return 0; }
int32_t kpSceneInterface::GetObjectIsKilledById(int32_t, int32_t*) const { return 0; }
int32_t kpSceneInterface::GetObjectIsVisibleById(int32_t, int32_t*) const { return 0; }
int32_t kpSceneInterface::SetObjectPictureById(int32_t, std::string_view) { return 0; }
int32_t kpSceneInterface::SetObjectXLocById(int32_t, int32_t) { return 0; }
int32_t kpSceneInterface::SetObjectYLocById(int32_t, int32_t) { return 0; }
int32_t kpSceneInterface::SetObjectIsVisibleById(int32_t, int32_t) { return 0; }
int32_t kpSceneInterface::SetObjectIsKilledById(int32_t, int32_t) { return 0; }
