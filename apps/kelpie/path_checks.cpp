/*
 * Asks the file system about the paths of the command line before the run and turns what is wrong
 * into a sentence for the user; an empty text means the path passed. The queries take an
 * error_code, so a failed lookup becomes a result here and not an exception.
 */
#include "apps/kelpie/path_checks.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace kelpie {

std::string ContentFileProblem(const std::string& path) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  // A missing file may also set the code, so this test comes first; otherwise the system's own
  // message would replace the plain one.
  if (status.type() == std::filesystem::file_type::not_found) return path + ": no such file";
  if (code) return path + ": " + code.message();
  if (std::filesystem::is_directory(status)) {
    return path + " is a folder, not a content file: give the packed program (FILE.kpz)";
  }
  if (!std::filesystem::is_regular_file(status)) return path + " is not a regular file";
  return {};
}

std::string OutputFileProblem(const std::string& path, const std::string& what) {
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) {
    return "cannot write the " + what + " " + path + ": it is a folder";
  }
  // "shots/a.png" has the parent "shots", while a bare "a.png" has none.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return {};  // the current folder
  if (!std::filesystem::exists(parent, code)) {
    return "cannot write the " + what + " " + path + ": the folder " + parent.string() + " does not exist";
  }
  if (!std::filesystem::is_directory(parent, code)) {
    return "cannot write the " + what + " " + path + ": " + parent.string() + " is not a folder";
  }
  return {};
}

std::vector<std::string> PathProblems(const PlayerOptions& options) {
  std::vector<std::string> problems;
  // Keeps only real problems, so an empty list means every check passed.
  auto note = [&problems](std::string problem) {
    if (!problem.empty()) problems.push_back(std::move(problem));
  };
  note(ContentFileProblem(options.content));
  if (options.transcript) note(OutputFileProblem(*options.transcript, "transcript"));
  if (options.screenshot) note(OutputFileProblem(*options.screenshot, "screenshot"));
  return problems;
}

}  // namespace kelpie
