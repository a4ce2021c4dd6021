// kpWorkMeter: the work done inside a scheduler pass, counted in units that do
// not depend on the clock, so that a pass can end once it has done enough
// and every run still goes the same way on any machine. A unit is a byte of a
// text copied, hashed, compared or written, or a pixel visited; a value cell
// or box made or copied counts kCellUnits. The dear operations count what
// they do; everything else is cheap enough not to count.
//
// One meter serves the run time (there is one, single-threaded). Outside a
// pass it has no budget, and nothing is ever over it.
#pragma once

#include <cstdint>

class kpWorkMeter {
 public:
  static constexpr uint64_t kCellUnits = 32;

  static void Add(uint64_t units) { done_ += units; }
  // Starts counting a pass that may do `budget` units.
  static void StartPass(uint64_t budget) {
    done_ = 0;
    budget_ = budget;
  }
  // The pass is over: no budget until the next one.
  static void EndPass() { budget_ = kNoBudget; }
  // Whether the pass running has done its budget.
  static bool OverBudget() { return done_ >= budget_; }
  // The units counted since the last StartPass.
  static uint64_t Done() { return done_; }

 private:
  static constexpr uint64_t kNoBudget = ~uint64_t{0};
  static inline uint64_t done_ = 0;
  static inline uint64_t budget_ = kNoBudget;
};
