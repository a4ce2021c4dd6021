// The playground's scene for the run-time manager. Until the playground scene
// is built, the run time works without one.
#include "engine/scene_interface.h"

std::unique_ptr<kpSceneInterface> kpMakeScene() { return nullptr; }
