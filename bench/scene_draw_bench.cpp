// Drawing the playground, with references measured in the same run.
//
// Small scene: a 480 by 360 playground with a background picture and five 40
// by 40 objects, one of which moves by a pixel before each partial draw
// (recompose and copy of the dirty part only); references: a full draw of the
// whole playground, and a partial draw with nothing dirty.
//
// Busy scene: a 640 by 480 playground with a background picture and 100
// objects of 64 by 64 (discs, so the masks matter) in a grid; every object
// moves by a pixel before each partial draw. Reference: one memcpy of a 640 by
// 480 frame of 32-bit pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_files.h"
#include "engine/run_time.h"
#include "host/exports/system_parts.h"
#include "host/npkp32.h"
#include "platform/rect.h"
#include "platform/windows.h"
#include "playground/scene.h"

namespace {

struct Layout {
  int32_t width;
  int32_t height;
  int32_t objects;
  int32_t side;
  bool discs;  // disc pictures on white, else solid squares
};

constexpr Layout kSmall{480, 360, 5, 40, false};
constexpr Layout kBusy{640, 480, 100, 64, true};
constexpr int32_t kPictureKinds = 5;

// A run time with the scene set up on a headless window, the background
// installed and the objects shown, all drawn once. Objects stand side by side
// in rows of ten, overlapping when they are larger than the gaps.
class Playground {
 public:
  explicit Playground(const Layout& layout) {
    static const int32_t translator = ml_InitTranslator("");
    (void)translator;
    window_ = platform::MakeTopLevelWindow(layout.width, layout.height, "Playground");
    folder_.Write("back.bmp", kpbench::SolidBmp(layout.width, layout.height, 0x336699));
    const uint32_t colors[kPictureKinds] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x000000};
    for (int32_t i = 0; i < kPictureKinds; ++i) {
      names_.push_back("thing" + std::to_string(i));
      pictures_.push_back(names_.back() + ".bmp");
      folder_.Write(pictures_.back(), layout.discs ? kpbench::DiscBmp(layout.side, layout.side, colors[i])
                                                   : kpbench::SolidBmp(layout.side, layout.side, colors[i]));
    }
    std::vector<kpObjectTypeInput> records;
    for (int32_t i = 0; i < kPictureKinds; ++i) {
      records.push_back({names_[i].c_str(), "none", "none", pictures_[i].c_str(), 0, 0});
    }
    const char* folders[] = {folder_.path().c_str()};
    const char* tasks[] = {"main"};
    run_time_.CreateManagers();
    kpRunTimeSetup setup;
    setup.picture_folders = {folders, 1};
    setup.window = window_;
    setup.object_types = records.data();
    setup.object_type_count = kPictureKinds;
    setup.task_names = {tasks, 1};
    ok_ = run_time_.InitRunTime(setup) == 0;
    scene_ = kpScene::Of(&run_time_);
    if (scene_ == nullptr) ok_ = false;
    if (!ok_) return;
    scene_->SetBackground(scene_->FindPicture("back.bmp"));
    const int32_t columns = 10;
    const int32_t rows = (layout.objects + columns - 1) / columns;
    const int32_t step_x = (layout.width - layout.side) / columns;
    const int32_t step_y = rows > 1 ? (layout.height - layout.side) / (rows - 1) : 0;
    for (int32_t i = 0; i < layout.objects; ++i) {
      kpObject* object = scene_->NewObject(scene_->FindObjectType(names_[i % kPictureKinds]));
      if (object == nullptr) {
        ok_ = false;
        return;
      }
      if (layout.objects <= columns) {
        scene_->PlaceObject(object, 20 + i * 90, 150);
      } else {
        scene_->PlaceObject(object, 4 + (i % columns) * step_x, (i / columns) * step_y);
      }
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
  const std::vector<kpObject*>& objects() const { return objects_; }
  platform::WindowHandle window() const { return window_; }

 private:
  kpbench::ScratchFolder folder_;
  std::vector<std::string> names_;
  std::vector<std::string> pictures_;
  platform::WindowHandle window_ = nullptr;
  kpRunTime run_time_{kpSystemParts()};
  kpScene* scene_ = nullptr;
  std::vector<kpObject*> objects_;
  bool ok_ = false;
};

// Runs the body on a playground of that layout, set up; else the benchmark fails.
template <class Body>
void OnPlayground(benchmark::State& state, const Layout& layout, Body body) {
  Playground playground(layout);
  if (!playground.ok()) {
    state.SkipWithError("set-up failed");
    return;
  }
  body(playground);
  state.SetItemsProcessed(state.iterations());
}

// Moves the given objects by one pixel (back and forth) and draws the dirty part, per iteration.
void MoveAndDraw(benchmark::State& state, const Layout& layout, bool move_all) {
  OnPlayground(state, layout, [&](Playground& playground) {
    std::vector<kpObject*> movers = playground.objects();
    if (!move_all) movers = {movers[2]};
    int32_t step = 1;
    int64_t pixels = 0;
    for (auto _ : state) {
      for (kpObject* mover : movers) playground.scene().MoveObject(mover, step, 0);
      step = -step;
      platform::Rect drawn;
      playground.scene().Draw(playground.window(), &drawn, 0);
      pixels += static_cast<int64_t>(drawn.Width()) * drawn.Height();
    }
    state.counters["pixels_per_draw"] =
        benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
  });
}

void BM_PartialDrawAfterMove(benchmark::State& state) { MoveAndDraw(state, kSmall, false); }
BENCHMARK(BM_PartialDrawAfterMove);

// Draws the unchanged playground again and again, whole (full) or its dirty part.
void DrawUnchanged(benchmark::State& state, int32_t full) {
  OnPlayground(state, kSmall, [&](Playground& playground) {
    for (auto _ : state) {
      platform::Rect drawn;
      playground.scene().Draw(playground.window(), &drawn, full);
      benchmark::DoNotOptimize(drawn);
    }
  });
}

// Reference: the whole playground recomposed and copied.
void BM_FullDraw(benchmark::State& state) { DrawUnchanged(state, 1); }
BENCHMARK(BM_FullDraw);

// Reference: a partial draw with nothing dirty (what most ticks do).
void BM_PartialDrawNothingDirty(benchmark::State& state) { DrawUnchanged(state, 0); }
BENCHMARK(BM_PartialDrawNothingDirty);

// The busy scene: all 100 objects move, then the partial draw.
void BM_PartialDrawAfterMovingHundred(benchmark::State& state) { MoveAndDraw(state, kBusy, true); }
BENCHMARK(BM_PartialDrawAfterMovingHundred);

// The background installed again on the busy scene: the picture copied into
// the background buffer and stretched over the playground, the whole
// playground redrawn at the next draw (included).
void BM_InstallBackground(benchmark::State& state) {
  OnPlayground(state, kBusy, [&](Playground& playground) {
    const int32_t back = playground.scene().FindPicture("back.bmp");
    for (auto _ : state) {
      playground.scene().SetBackground(back);
      platform::Rect drawn;
      playground.scene().Draw(playground.window(), &drawn, 0);
    }
  });
}
BENCHMARK(BM_InstallBackground);

// An object imprinted into the busy scene's background (which is stretched
// back into the background picture's buffer).
void BM_ImprintObject(benchmark::State& state) {
  OnPlayground(state, kBusy, [&](Playground& playground) {
    for (auto _ : state) benchmark::DoNotOptimize(playground.scene().ImprintObject(playground.objects()[7]));
  });
}
BENCHMARK(BM_ImprintObject);

// Growth: N objects made and killed one after another on the small scene,
// each shown, moved and drawn before it is killed and drawn away (two
// partial draws an object). With the cost of a draw independent of the
// objects killed before, the time grows with N alone; the counter gives the
// cost of one draw. A fresh scene for each iteration.
void BM_ObjectsMadeAndKilled(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  int64_t draws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto playground = std::make_unique<Playground>(kSmall);
    if (!playground->ok()) {
      state.SkipWithError("set-up failed");
      return;
    }
    kpScene& scene = playground->scene();
    const int32_t type = scene.FindObjectType("thing1");
    state.ResumeTiming();
    for (int32_t i = 0; i < count; ++i) {
      kpObject* object = scene.NewObject(type);
      scene.PlaceObject(object, (i * 7) % 400, (i * 3) % 300);
      scene.ShowObject(object);
      platform::Rect drawn;
      scene.Draw(playground->window(), &drawn, 0);
      scene.KillObject(object);
      scene.Draw(playground->window(), &drawn, 0);
      draws += 2;
    }
    state.PauseTiming();
    playground.reset();
    state.ResumeTiming();
  }
  state.counters["per_draw"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ObjectsMadeAndKilled)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Reference: one memcpy of a frame of the busy scene's size.
void BM_FrameMemcpy(benchmark::State& state) {
  const size_t pixels = static_cast<size_t>(kBusy.width) * static_cast<size_t>(kBusy.height);
  std::vector<uint32_t> from(pixels, 0x336699);
  std::vector<uint32_t> to(pixels, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels * sizeof(uint32_t)));
}
BENCHMARK(BM_FrameMemcpy);

}  // namespace
