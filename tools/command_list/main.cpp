// kp_command_list: prints the guide's command list, made from the built-in
// command catalogue, or (--update FILE) puts it into the guide between its
// marker lines.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.h"
#include "tools/command_list/command_list.h"

int main(int argc, char** argv) {
  const std::string list = kelpie::CommandListMarkdown();
  if (argc == 1) {
    std::fputs(list.c_str(), stdout);
    return 0;
  }
  if (argc != 3 || std::string(argv[1]) != "--update") {
    std::fputs("Usage: kp_command_list [--update GUIDE.md]\n", stderr);
    return 1;
  }
  const std::string path = argv[2];
  const std::optional<std::string> guide = platform::ReadWholeFile(path);
  if (!guide) {
    std::fprintf(stderr, "kp_command_list: cannot read %s\n", path.c_str());
    return 1;
  }
  const std::optional<std::string> updated = kelpie::WithCommandList(*guide, list);
  if (!updated) {
    std::fprintf(stderr, "kp_command_list: %s has no lines\n%s\n%s\n", path.c_str(),
                 std::string(kelpie::kCommandListBegin).c_str(), std::string(kelpie::kCommandListEnd).c_str());
    return 1;
  }
  if (*updated != *guide && !platform::WriteWholeFile(path, *updated)) {
    std::fprintf(stderr, "kp_command_list: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
