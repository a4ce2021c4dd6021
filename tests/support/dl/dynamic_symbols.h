// Reads the dynamic symbol table of an ELF shared object (64-bit, the host's
// byte order): the names of the symbols it defines, the ones a host can find
// with dlsym. Read from the file itself, so no outside tool is needed.
#pragma once

#include <string>
#include <vector>

namespace kptest {

// The names of the defined dynamic symbols of the file at `path`, sorted.
// Throws std::runtime_error when the file is no readable ELF object.
std::vector<std::string> DefinedDynamicSymbols(const std::string& path);

}  // namespace kptest
