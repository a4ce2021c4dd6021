/*
 * Forwards both calls to a single slot shared by the whole process, so installing and notifying
 * always meet at the same listener.
 */
#include "platform/conversation_listener.h"

#include <utility>

#include "platform/text_listener.h"

namespace platform {

namespace {
TextListenerSlot g_conversation;
}  // namespace

ConversationListener SetConversationListener(ConversationListener listener) {
  return g_conversation.Set(std::move(listener));
}

void NotifyConversationAppended(std::string_view appended) { g_conversation.Notify(appended); }

}  // namespace platform
