// Language folders made by test code: <install>/language/spanish/ with the
// three files "runtime.txt", "intrface.txt" and "IWiz.txt", and a small
// Spanish language in their format. Header-only, for the unit tests and for
// the tests that load the library alike.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kptest {

struct LanguageFiles {
  // A file that is nothing is not written (and removed if it exists).
  std::optional<std::string> runtime;
  std::optional<std::string> intrface;
  std::optional<std::string> iwiz;
};

// Turns every line feed into carriage return and line feed.
inline std::string WithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline void WriteFileOrThrow(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Writes the files into `folder` (made when missing), under the given names.
inline void WriteLanguageFiles(const std::string& folder, const LanguageFiles& files,
                               std::string_view runtime_name = "runtime.txt",
                               std::string_view intrface_name = "intrface.txt",
                               std::string_view iwiz_name = "IWiz.txt") {
  std::filesystem::create_directories(folder);
  const std::pair<const std::optional<std::string>*, std::string_view> entries[] = {
      {&files.runtime, runtime_name}, {&files.intrface, intrface_name}, {&files.iwiz, iwiz_name}};
  for (const auto& [contents, name] : entries) {
    const std::filesystem::path path = std::filesystem::path(folder) / std::string(name);
    if (*contents) {
      WriteFileOrThrow(path, **contents);
    } else {
      std::filesystem::remove(path);
    }
  }
}

// The Spanish folder below an install folder.
inline std::string SpanishFolder(std::string_view install_folder) {
  return (std::filesystem::path(std::string(install_folder)) / "language" / "spanish").string();
}

// A small error-string file: count 20; id 10 given twice (the second wins),
// id 25 outside the slots, a comment line, a blank line and a trailing comment.
inline std::string SpanishRuntime() {
  return "// Cadenas de error\n"
         "20\n"
         "\n"
         "10\n"
         "TIPO EQUIVOCADO\n"
         "10\n"
         "\xA1TIPO DE AC INCORRECTO!   // the second text of id 10 wins\n"
         "25\n"
         "fuera de rango\n"
         "11\n"
         "Usaste la orden\n"
         "12\n"
         "  con espacios delante\n";
}

// A small interface-string file.
inline std::string SpanishIntrface() {
  return "3\n"
         "0\n"
         "&Archivo\n"
         "2\n"
         "Salir\n";
}

// A small catalogue: two top groups, a separator, one topic, one
// sub-category; three commands, the third with an id above the highest.
inline std::string SpanishIwiz(std::string_view version = "0.04") {
  std::string text =
      "Kelpie Instruction Wizard\n"
      "// header lines 1, 2, 4 and 6 are not used\n"
      "uno\n"
      "Asistente de Instrucciones\n"
      "cuatro\n";
  text += std::string(version) + "\n";
  text +=
      "seis\n"
      "10\n"
      "Categorias\n"
      "4\n"
      "Principiantes\n"
      "Todas\n"
      "______\n"
      "N\xFAmeros\n"
      "END OF CATEGORIES\n"
      "Principiantes - N\xFAmeros\n"
      "END OF SUB-CATEGORIES\n"
      "SUMAR N\xDAMERO\n"
      "1\n"
      " Principiantes , Todas,N\xFAmeros, Nadie\n"
      "Suma el n\xFAmero indicado al AC.\n"
      "N\xDAMERO\n"
      "<n\xFAmero o caja>\n"
      "Sumar este n\xFAmero al AC:\n"
      "Marker not yet entered.\n"
      "SUMAR N\xDAMERO 37\n"
      "RESTAR N\xDAMERO\n"
      "5\n"
      "Todas\n"
      "Resta el n\xFAmero indicado del AC.\n"
      "N\xDAMERO\n"
      "<n\xFAmero o caja>\n"
      "Restar este n\xFAmero del AC:\n"
      "Marker not yet entered.\n"
      "RESTAR N\xDAMERO 5\n"
      "FUERA\n"
      "11\n"
      "Todas\n"
      "a\n"
      "b\n"
      "c\n"
      "d\n"
      "e\n"
      "f\n"
      "END OF INSTRUCTION WIZARD COMMANDS\n"
      "lines after the end are not read\n";
  return text;
}

inline LanguageFiles SmallSpanish(std::string_view version = "0.04") {
  return {WithCrLf(SpanishRuntime()), WithCrLf(SpanishIntrface()), WithCrLf(SpanishIwiz(version))};
}

}  // namespace kptest
