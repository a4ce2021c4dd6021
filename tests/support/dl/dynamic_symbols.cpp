/*
 * Loads an ELF file into memory and follows its section headers to the dynamic symbol tables,
 * gathering the names of defined symbols. The file header is checked first, because the section
 * lookups depend on its offsets and counts. Structures are copied out by a bounds-checked read, so
 * a file cut short ends in an exception.
 */
#include "tests/support/dl/dynamic_symbols.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kptest {
namespace {

std::vector<char> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename T>
T ReadAt(const std::vector<char>& bytes, uint64_t offset) {
  // The offset is compared first so that the subtraction cannot wrap around. With 100 bytes,
  // offset 90 and a 24-byte type, 10 bytes remain and it throws.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) throw std::runtime_error("truncated ELF file");
  T value;
  // Copying avoids reading through a pointer that may not be aligned for T.
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

}  // namespace

std::vector<std::string> DefinedDynamicSymbols(const std::string& path) {
  const std::vector<char> bytes = ReadWhole(path);
  const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
    throw std::runtime_error(path + " is no 64-bit ELF file");
  }
  if (header.e_shentsize != sizeof(Elf64_Shdr)) throw std::runtime_error("unexpected section header size");

  auto section = [&](uint32_t index) {
    if (index >= header.e_shnum) throw std::runtime_error("section index out of range");
    return ReadAt<Elf64_Shdr>(bytes, header.e_shoff + uint64_t{index} * sizeof(Elf64_Shdr));
  };

  std::vector<std::string> names;
  for (uint32_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol table, sh_link is the index of the section holding its names.
    const Elf64_Shdr strings = section(symbols.sh_link);
    if (symbols.sh_entsize != sizeof(Elf64_Sym)) throw std::runtime_error("unexpected symbol size");
    const uint64_t count = symbols.sh_size / sizeof(Elf64_Sym);
    for (uint64_t s = 1; s < count; ++s) {  // entry 0 is the null symbol
      const auto symbol = ReadAt<Elf64_Sym>(bytes, symbols.sh_offset + s * sizeof(Elf64_Sym));
      // An undefined symbol is one the library imports, not one it offers.
      if (symbol.st_shndx == SHN_UNDEF) continue;
      const int type = ELF64_ST_TYPE(symbol.st_info);
      if (type == STT_SECTION || type == STT_FILE) continue;
      if (symbol.st_name >= strings.sh_size) throw std::runtime_error("symbol name out of range");
      const uint64_t start = strings.sh_offset + symbol.st_name;
      if (start >= bytes.size()) throw std::runtime_error("truncated string table");
      const char* name = bytes.data() + start;
      // The name may run no further than the string table or the file, whichever ends first, even
      // if its terminator is missing.
      const size_t room = static_cast<size_t>(std::min<uint64_t>(bytes.size() - start, strings.sh_size - symbol.st_name));
      names.emplace_back(name, strnlen(name, room));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kptest
