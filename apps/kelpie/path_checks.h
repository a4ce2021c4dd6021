// The checks the player makes on the paths of its command line before it
// plays, so that a mistake is reported at once and not after the whole run.
#pragma once

#include <string>
#include <vector>

#include "apps/kelpie/options.h"

namespace kelpie {

// Why the content file can't be played, or an empty text when it is a file
// (a link to a file counts as the file).
std::string ContentFileProblem(const std::string& path);

// Why an output file (`what`: "transcript", "screenshot") can't be written
// there, or an empty text: its folder must exist, and the path must not name
// a folder.
std::string OutputFileProblem(const std::string& path, const std::string& what);

// Every problem of the content file and the output files of the options, in
// that order; none when the run can start.
std::vector<std::string> PathProblems(const PlayerOptions& options);

}  // namespace kelpie
