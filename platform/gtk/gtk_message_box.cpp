/*
 * Runs message boxes as nested GTK dialogs and turns their responses into the answer ids callers
 * expect. ShowDialog, installed as the handler, picks a parent, builds the dialog from the style
 * bits and blocks in gtk_dialog_run, keeping the dialog listed for as long as it runs.
 * CloseMessageBoxes works on that list and on the closing flag, so it can end boxes from code that
 * runs inside their own loops, and boxes asked for afterwards answer without being shown.
 */
#include "platform/gtk/gtk_message_box.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gtk/gtk_view.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace platform::gtk {
namespace {

constexpr uint32_t kButtonsMask = 0x0000000F;

// The dialogs open now, innermost last, and whether the main loop is ending.
std::vector<GtkWidget*>& OpenDialogs() {
  static std::vector<GtkWidget*> dialogs;
  return dialogs;
}
bool g_closing = false;
constexpr uint32_t kIconMask = 0x000000F0;

GtkMessageType TypeOf(uint32_t style) {
  switch (style & kIconMask) {
    case kMbIconHand:
      return GTK_MESSAGE_ERROR;
    case kMbIconQuestion:
      return GTK_MESSAGE_QUESTION;
    case kMbIconExclamation:
      return GTK_MESSAGE_WARNING;
    case kMbIconAsterisk:
      return GTK_MESSAGE_INFO;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

int AnswerOf(gint response, uint32_t style) {
  switch (response) {
    case GTK_RESPONSE_OK:
      return kIdOk;
    case GTK_RESPONSE_CANCEL:
      return kIdCancel;
    case GTK_RESPONSE_YES:
      return kIdYes;
    case GTK_RESPONSE_NO:
      return kIdNo;
    default:
      // Closing the dialog or CloseMessageBoxes gives a response that is no button's, so the style
      // decides the answer.
      return ClosedMessageBoxAnswer(style);
  }
}

int ShowDialog(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
  // While the main loop ends, no box waits for an answer.
  if (g_closing) return ClosedMessageBoxAnswer(style);
  GtkView* view = GtkView::Current();
  GtkWindow* parent = nullptr;
  if (view != nullptr) {
    parent = owner != nullptr ? view->WindowOf(owner) : nullptr;
    if (parent == nullptr) parent = view->AnyWindow();
  }
  const std::string message = Utf8From1252(text);
  // The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), TypeOf(style),
                                             GTK_BUTTONS_NONE, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), Utf8From1252(caption).c_str());
  switch (style & kButtonsMask) {
    case kMbOkCancel:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK, "_Cancel", GTK_RESPONSE_CANCEL, nullptr);
      gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
      break;
    case kMbYesNo:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Yes", GTK_RESPONSE_YES, "_No", GTK_RESPONSE_NO, nullptr);
      gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
      break;
    default:
      gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
      gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
      break;
  }
  OpenDialogs().push_back(dialog);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  // Taken off the list before it is destroyed, so CloseMessageBoxes never responds to a dead
  // widget.
  std::erase(OpenDialogs(), dialog);
  gtk_widget_destroy(dialog);
  return AnswerOf(response, style);
}

}  // namespace

// Must stay in step with the buttons ShowDialog adds: a button value it does not know gets a lone
// OK there and answers OK here.
int ClosedMessageBoxAnswer(uint32_t style) {
  switch (style & kButtonsMask) {
    case kMbOkCancel:
      return kIdCancel;
    case kMbYesNo:
      return kIdNo;
    default:
      return kIdOk;
  }
}

void InstallMessageBoxes() { SetMessageBoxHandler(ShowDialog); }

void CloseMessageBoxes(bool closing) {
  g_closing = closing;
  if (!closing) return;
  // The response only asks each dialog's loop to end; ShowDialog erases its entry later, as it
  // returns, so the list does not change during this walk.
  for (GtkWidget* dialog : OpenDialogs()) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
}

}  // namespace platform::gtk
