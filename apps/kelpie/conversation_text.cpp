#include "apps/kelpie/conversation_text.h"

#include <algorithm>
#include <vector>

namespace kelpie {
namespace {

// The length of the longest prefix of `next` that is also a suffix of `seen`
// beginning at the start of a line of `seen` (just after an LF): what is left
// of the old text when its oldest lines were removed. 0 when there is none.
size_t LineOverlap(std::string_view seen, std::string_view next) {
  if (next.empty()) return 0;
  // The prefix function of `next`, then `seen` run through it (Knuth-Morris-Pratt).
  std::vector<size_t> border(next.size(), 0);
  for (size_t i = 1, k = 0; i < next.size(); ++i) {
    while (k > 0 && next[i] != next[k]) k = border[k - 1];
    if (next[i] == next[k]) ++k;
    border[i] = k;
  }
  size_t matched = 0;
  for (char c : seen) {
    while (matched > 0 && (matched == next.size() || c != next[matched])) matched = border[matched - 1];
    if (c == next[matched]) ++matched;
  }
  // The longest match may start inside a line; shorter borders of it are
  // also suffixes of `seen`: take the longest that starts a line.
  while (matched > 0) {
    const size_t start = seen.size() - matched;
    if (start > 0 && seen[start - 1] == '\n') return matched;
    matched = border[matched - 1];
  }
  return 0;
}

size_t CommonPrefix(std::string_view a, std::string_view b) {
  const size_t limit = std::min(a.size(), b.size());
  size_t n = 0;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string ConversationTracker::Advance(const std::string& text) {
  std::string_view fresh;
  if (text.size() >= seen_.size() && text.compare(0, seen_.size(), seen_) == 0) {
    fresh = std::string_view(text).substr(seen_.size());  // appended
  } else if (seen_.compare(0, text.size(), text) == 0) {
    fresh = {};  // taken away at the end (or cleared)
  } else if (const size_t overlap = LineOverlap(seen_, text); overlap > 0) {
    fresh = std::string_view(text).substr(overlap);  // oldest lines removed
  } else {
    // Changed at the end, or cleared and filled again.
    fresh = std::string_view(text).substr(CommonPrefix(seen_, text));
  }
  std::string out = Emit(fresh);
  seen_ = text;
  return out;
}

std::string ConversationTracker::Finish() {
  std::string out = held_cr_ ? "\r" : "";
  held_cr_ = false;
  return out;
}

std::string ConversationTracker::Emit(std::string_view raw) {
  std::string out;
  if (raw.empty()) return out;
  if (held_cr_) {
    held_cr_ = false;
    if (raw.front() == '\n') {
      out += '\n';
      raw.remove_prefix(1);
    } else {
      out += '\r';
    }
  }
  if (!raw.empty() && raw.back() == '\r') {
    held_cr_ = true;
    raw.remove_suffix(1);
  }
  out += WithLineFeeds(raw);
  return out;
}

}  // namespace kelpie
