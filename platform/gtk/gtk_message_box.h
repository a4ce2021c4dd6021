// Message boxes as modal GTK dialogs (the desktop view's message-box handler).
#pragma once

#include <cstdint>

namespace platform::gtk {

// Installs the handler: a modal message dialog transient for the owner's
// window (the view's first window when the owner has none), its buttons and
// icon from the style, the button chosen as the answer; closing the dialog
// answers as the box's Escape would (OK for an OK box, else Cancel or No).
void InstallMessageBoxes();

// closing: every open box is closed (each answers as a closed box) and boxes
// shown from now on answer so at once, as the main loop ends; false: boxes
// wait for their answer again.
void CloseMessageBoxes(bool closing);

// The answer of a closed box of that style.
int ClosedMessageBoxAnswer(uint32_t style);

}  // namespace platform::gtk
