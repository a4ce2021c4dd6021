// Drawing the playground: a 480 by 360 playground with a background picture
// and five 40 by 40 objects, one of which moves by a pixel before each partial
// draw (recompose and copy of the dirty part only). References in the same
// run: a full draw of the whole playground, and a partial draw with nothing
// dirty.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_files.h"
#include "engine/run_time.h"
#include "host/npkp32.h"
#include "platform/rect.h"
#include "platform/windows.h"
#include "playground/scene.h"

namespace {

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 360;
constexpr int32_t kObjects = 5;
constexpr int32_t kSide = 40;

// A run time with the scene set up on a headless window, the background
// installed and the objects shown side by side, all drawn once.
class Playground {
 public:
  Playground() {
    static const int32_t translator = ml_InitTranslator("");
    (void)translator;
    window_ = platform::MakeTopLevelWindow(kWidth, kHeight, "Playground");
    folder_.Write("back.bmp", kpbench::SolidBmp(kWidth, kHeight, 0x336699));
    const uint32_t colors[kObjects] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x000000};
    for (int32_t i = 0; i < kObjects; ++i) {
      names_.push_back("thing" + std::to_string(i));
      pictures_.push_back(names_.back() + ".bmp");
      folder_.Write(pictures_.back(), kpbench::SolidBmp(kSide, kSide, colors[i]));
    }
    std::vector<kpObjectTypeInput> records;
    for (int32_t i = 0; i < kObjects; ++i) {
      records.push_back({names_[i].c_str(), "none", "none", pictures_[i].c_str(), 0, 0});
    }
    const char* folders[] = {folder_.path().c_str()};
    const char* tasks[] = {"main"};
    run_time_.CreateManagers();
    kpRunTimeSetup setup;
    setup.picture_folders = {folders, 1};
    setup.window = window_;
    setup.object_types = records.data();
    setup.object_type_count = kObjects;
    setup.task_names = {tasks, 1};
    ok_ = run_time_.InitRunTime(setup) == 0;
    scene_ = kpScene::Of(&run_time_);
    if (scene_ == nullptr) ok_ = false;
    if (!ok_) return;
    scene_->SetBackground(scene_->FindPicture("back.bmp"));
    for (int32_t i = 0; i < kObjects; ++i) {
      kpObject* object = scene_->NewObject(scene_->FindObjectType(names_[i]));
      if (object == nullptr) {
        ok_ = false;
        return;
      }
      scene_->PlaceObject(object, 20 + i * 90, 150);
      scene_->ShowObject(object);
      objects_.push_back(object);
    }
    platform::Rect drawn;
    scene_->Draw(window_, &drawn, 1);
    scene_->Draw(window_, &drawn, 0);
  }
  ~Playground() {
    run_time_.CleanUpRunTime();
    run_time_.CleanUpPlayground();
    platform::DestroyWindow(window_);
  }

  bool ok() const { return ok_; }
  kpScene& scene() { return *scene_; }
  kpObject* object(int32_t i) const { return objects_[static_cast<size_t>(i)]; }
  platform::WindowHandle window() const { return window_; }

 private:
  kpbench::ScratchFolder folder_;
  std::vector<std::string> names_;
  std::vector<std::string> pictures_;
  platform::WindowHandle window_ = nullptr;
  kpRunTime run_time_;
  kpScene* scene_ = nullptr;
  std::vector<kpObject*> objects_;
  bool ok_ = false;
};

void BM_PartialDrawAfterMove(benchmark::State& state) {
  Playground playground;
  if (!playground.ok()) {
    state.SkipWithError("set-up failed");
    return;
  }
  kpObject* mover = playground.object(2);
  int32_t step = 1;
  int64_t pixels = 0;
  for (auto _ : state) {
    playground.scene().MoveObject(mover, step, 0);
    step = -step;
    platform::Rect drawn;
    playground.scene().Draw(playground.window(), &drawn, 0);
    pixels += static_cast<int64_t>(drawn.Width()) * drawn.Height();
  }
  state.counters["pixels_per_draw"] =
      benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PartialDrawAfterMove);

// Draws the unchanged playground again and again, whole (full) or its dirty part.
void DrawUnchanged(benchmark::State& state, int32_t full) {
  Playground playground;
  if (!playground.ok()) {
    state.SkipWithError("set-up failed");
    return;
  }
  for (auto _ : state) {
    platform::Rect drawn;
    playground.scene().Draw(playground.window(), &drawn, full);
    benchmark::DoNotOptimize(drawn);
  }
  state.SetItemsProcessed(state.iterations());
}

// Reference: the whole playground recomposed and copied.
void BM_FullDraw(benchmark::State& state) { DrawUnchanged(state, 1); }
BENCHMARK(BM_FullDraw);

// Reference: a partial draw with nothing dirty (what most ticks do).
void BM_PartialDrawNothingDirty(benchmark::State& state) { DrawUnchanged(state, 0); }
BENCHMARK(BM_PartialDrawNothingDirty);

}  // namespace
