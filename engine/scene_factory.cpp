// The playground's scene for the run-time manager.
#include "engine/scene_interface.h"
#include "playground/scene.h"

std::unique_ptr<kpSceneInterface> kpMakeScene() { return std::make_unique<kpScene>(); }
