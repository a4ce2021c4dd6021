// An edit's text as the desktop view shows it in a GTK text view: the model
// holds code page 1252 bytes with CR LF line breaks; GTK holds UTF-8 with LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::gtk {

// The text in UTF-8 with a line feed for each CR LF (and for a lone CR or LF).
std::string ShownEditText(std::string_view text);
// Where a position of the edit's text (a byte offset) stands in the shown
// text, in characters; a position between a CR and its LF stands at that
// line break.
int32_t ShownEditPosition(std::string_view text, int32_t position);

// How the shown text follows a change of the edit's text: when the new text
// only adds to the old one (the usual case, output and typing), the part to
// append to what is shown; otherwise the whole text must be shown again.
struct EditTextChange {
  bool append = false;
  std::string shown;  // what to append, or the whole shown text
};
EditTextChange ShownEditChange(std::string_view old_text, std::string_view new_text);

}  // namespace platform::gtk
