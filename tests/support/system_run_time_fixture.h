// RunTimeFixture (tests/support/run_time_fixture.h) with the system's parts:
// every command class of the language and the playground's scene, the engine
// test command in place of id kTestCommandId.
#pragma once

#include <string>
#include <vector>

#include "host/exports/system_parts.h"
#include "tests/support/run_time_fixture.h"

namespace kptest {

class SystemRunTimeFixture : public RunTimeFixture {
 public:
  explicit SystemRunTimeFixture(const std::vector<std::string>& task_names,
                                const std::vector<std::string>& globals = {})
      : RunTimeFixture(task_names, globals, kpSystemParts()) {}
};

}  // namespace kptest
