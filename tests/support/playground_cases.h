// Tables of one-command probes on a program with a playground
// (tests/support/playground_program.h): each row gives the set-up lines, the
// probed line and what the command must do: its AC and c-bit, whether it ends
// its process's slice, or the run-time error it raises (with the AC, the
// c-bit and the process state left as they were).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "platform/text.h"
#include "playground/object.h"
#include "tests/support/playground_program.h"

namespace kptest {

struct PlaygroundCase {
  std::string name;
  std::vector<Line> setup;
  Line probed{0};
  std::vector<std::string> boxes;
  ProbeSetUp prepare;
  std::string ac;
  int32_t c_bit = 0;
  bool ends_slice = false;
  std::optional<ExpectedError> error;

  static PlaygroundCase Named(std::string case_name) {
    PlaygroundCase c;
    c.name = std::move(case_name);
    return c;
  }
  PlaygroundCase& Setup(std::vector<Line> lines) {
    setup = std::move(lines);
    return *this;
  }
  PlaygroundCase& Run(int32_t id, std::string text = {}) {
    probed = Line(id, std::move(text));
    return *this;
  }
  PlaygroundCase& Boxes(std::vector<std::string> names) {
    boxes = std::move(names);
    return *this;
  }
  PlaygroundCase& Prepare(ProbeSetUp preparation) {
    prepare = std::move(preparation);
    return *this;
  }
  // The AC after the command, and the c-bit.
  PlaygroundCase& Gives(std::string value, int32_t cbit = 0) {
    ac = std::move(value);
    c_bit = cbit;
    return *this;
  }
  PlaygroundCase& EndsSlice() {
    ends_slice = true;
    return *this;
  }
  PlaygroundCase& Raises(int32_t code, std::string command, std::string error_name = "<unnamed>",
                         std::string types = {}) {
    error = ExpectedError{code, std::move(command), std::move(error_name), std::move(types)};
    return *this;
  }
};

inline void PrintTo(const PlaygroundCase& c, std::ostream* os) { *os << c.name; }
inline std::string PlaygroundCaseName(const testing::TestParamInfo<PlaygroundCase>& info) { return info.param.name; }

// Runs a row on a program made by `world` (pictures written before the set-up)
// with the object types `types`.
inline void CheckPlaygroundCase(const PlaygroundCase& c, const std::vector<SceneType>& types,
                                const ProbeSetUp& world) {
  const LineProbe outcome = ProbeLine(types, c.setup, c.probed, c.boxes, world, c.prepare);
  ASSERT_EQ(outcome.load, 0) << testing::PrintToString(outcome.messages);
  if (c.error) {
    ASSERT_TRUE(outcome.error.has_value()) << "no error; AC " << outcome.ac;
    ExpectError(*outcome.error, *c.error);
    EXPECT_EQ(outcome.ac, outcome.ac_before);
    EXPECT_EQ(outcome.c_bit, outcome.c_bit_before);
    EXPECT_FALSE(outcome.slice_ended);
    return;
  }
  ASSERT_FALSE(outcome.error.has_value()) << "error " << outcome.error->GetCode();
  EXPECT_EQ(outcome.next, static_cast<int32_t>(c.setup.size()) + 1);
  EXPECT_EQ(outcome.ac, c.ac);
  EXPECT_EQ(outcome.c_bit, c.c_bit);
  EXPECT_EQ(outcome.slice_ended, c.ends_slice);
  EXPECT_TRUE(outcome.messages.empty()) << testing::PrintToString(outcome.messages);
}

// Preparations: a local box of the main task call gets a value.
inline ProbeSetUp StoreInBox(std::string box, std::function<kpData(PlaygroundProgram&)> value) {
  return [box, value](PlaygroundProgram& program) {
    kpActivationRecord& record = *program.MainRecord();
    const int32_t index = record.LocalBoxes().Find(box);
    ASSERT_GE(index, 0) << box;
    record.GetBoxValue(index)->Copy(value(program));
  };
}
// The playground's object at that position (0 the back).
inline ProbeSetUp StoreObject(std::string box, int32_t position) {
  return StoreInBox(std::move(box), [position](PlaygroundProgram& program) {
    const kpObject* object = program.ObjectAt(position);
    return kpData(kpTypeObject, 0, object != nullptr ? object->GetId() : 0, 1);
  });
}
inline ProbeSetUp StoreText(std::string box, std::string text) {
  return StoreInBox(std::move(box), [text](PlaygroundProgram& program) {
    return kpData(kpTypeString, kpStringTable::Intern(*program.RunTime().StringTable(), text), 0, 1);
  });
}
inline ProbeSetUp StoreValue(std::string box, kpData value) {
  return StoreInBox(std::move(box), [value](PlaygroundProgram&) { return value; });
}

}  // namespace kptest
