#include "engine/scene_interface.h"

#include <utility>

kpSceneInterface::~kpSceneInterface() = default;

void kpSceneInterface::Init(const std::vector<kpObjectTypeSetup>&, const std::vector<std::string>&,
                            platform::WindowHandle, int32_t) {}
void kpSceneInterface::CleanUp() {}
void* kpSceneInterface::RestorePalettes() { return nullptr; }
void kpSceneInterface::ClickProcessEnded(int32_t, int32_t) {}
void kpSceneInterface::ClickProcessRemoved(int32_t object_id, int32_t ctrl, const kpProcess*) {
  ClickProcessEnded(object_id, ctrl);
}
const std::string* kpSceneInterface::GetPictureName(int32_t) { return nullptr; }
int32_t kpSceneInterface::FindPicture(std::string_view) { return -1; }
const std::string* kpSceneInterface::GetObjectTypeName(int32_t) { return nullptr; }
int32_t kpSceneInterface::FindObjectType(std::string_view) { return -1; }

namespace {
kpSceneMaker& SceneMaker() {
  static kpSceneMaker maker;
  return maker;
}
}  // namespace

kpSceneMaker kpSetSceneMaker(kpSceneMaker maker) { return std::exchange(SceneMaker(), std::move(maker)); }

// The scene of a new set of managers: the replacement when one is set.
std::unique_ptr<kpSceneInterface> kpMakeSceneForManagers() {
  if (SceneMaker()) return SceneMaker()();
  return kpMakeScene();
}
