/*
 * Sends message boxes through one handler shared by the whole process: ShowMessageBox calls it and
 * SetMessageBoxHandler swaps it. A recorder installs itself when constructed and puts back the
 * handler it found when destroyed, so nested recorders must go in reverse order of creation.
 */
#include "platform/messages.h"

#include <cstdio>

namespace platform {
namespace {

int DefaultHandler(WindowHandle, std::string_view text, std::string_view caption, uint32_t) {
  const std::string line = MessageBoxLine(text, caption);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return kIdOk;
}

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler = DefaultHandler;
  return handler;
}

}  // namespace

int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
  // Copy the handler so that a handler replacing itself stays alive for this call.
  MessageBoxHandler handler = Handler();
  return handler(owner, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = Handler();
  // An empty std::function throws when called, so the default takes its place and Handler() stays
  // callable.
  Handler() = handler ? std::move(handler) : MessageBoxHandler(DefaultHandler);
  return previous;
}

std::string MessageBoxLine(std::string_view text, std::string_view caption) {
  std::string line = "[";
  line += caption;
  line += "] ";
  for (char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  return line;
}

MessageBoxRecorder::MessageBoxRecorder() {
  // The handler captures this, so the recorder must stay at one address while installed. It
  // answers by itself and does not pass the box on to previous_.
  previous_ = SetMessageBoxHandler(
      [this](WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
        calls_.push_back({owner, std::string(text), std::string(caption), style});
        return answer_;
      });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(previous_); }

}  // namespace platform
