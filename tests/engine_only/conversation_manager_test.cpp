// The conversation queue: output, reads one at a time, withdrawal, and the
// wanted place and size of the conversation window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/conversation_manager.h"
#include "engine/conversation_request.h"
#include "engine/data.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/fake_value_services.h"

namespace {

using Mode = kpConversationRequest::Mode;

// Shared ground for the queue tests: calls made by services_ stand for running tasks, and manager_
// queues the requests built from them. An answer to a read shows up in the AC of the call that
// asked, and its state number tells whether the call is waiting. services_ is declared before
// manager_, so the calls outlive requests that still point at them.
class ConversationTest : public ::testing::Test {
 protected:
  // A task call whose AC holds the text.
  kpActivationRecord* CallWithText(std::string_view text, kpProcess* process = nullptr) {
    kpActivationRecord* call = services_.NewCall(0, process);
    // The AC holds an index into the string table, not the text, so the text has to be interned in
    // the same table the services use.
    services_.CallOf(call).ac.Set(kpTypeString, kpStringTable::Intern(services_.Strings(), text), 0, 1);
    return call;
  }
  kpActivationRecord* CallWithNumber(int32_t n, kpProcess* process = nullptr) {
    kpActivationRecord* call = services_.NewCall(0, process);
    services_.CallOf(call).ac.Set(kpTypeNumber, 0, n, 1);
    return call;
  }
  void Write(kpActivationRecord* call, Mode mode) {
    // The request takes its text from the call while it is being constructed, so the AC must be
    // set before Write. The manager owns the request from here on.
    manager_.AddRequest(std::make_unique<kpConversationRequest>(call, mode));
  }
  // Returns the call so that a test can later look in its AC for the answer. The AC is left unset,
  // which lets a test recognise a read that was never answered by kpTypeEmpty.
  kpActivationRecord* Read(Mode mode, kpProcess* process = nullptr) {
    kpActivationRecord* call = services_.NewCall(0, process);
    manager_.AddRequest(std::make_unique<kpConversationRequest>(call, mode));
    return call;
  }
  const kpData& AC(kpActivationRecord* call) { return services_.CallOf(call).ac; }
  // In these tests a call reads 4 while its read is outstanding and 5 when it is free to go on.
  int32_t State(kpActivationRecord* call) { return services_.CallOf(call).state; }

  kptest::FakeValueServices services_;
  kpConversationManager manager_;
  platform::MessageBoxRecorder boxes_;
};

TEST_F(ConversationTest, BackslashesBecomeLineBreaksAndOutputIsHandedOutOnce) {
  // The C++ literal holds a single backslash, which comes out as the two characters CR and LF.
  Write(CallWithText("Hi\\there"), Mode::kWriteString);
  EXPECT_STREQ(manager_.GetIOBuffer(), "Hi\r\nthere");
  // Fetching the output uses it up, so a host that polls again does not print the text twice.
  EXPECT_STREQ(manager_.GetIOBuffer(), "");
  // Two writes before the host polls come out together, in order.
  Write(CallWithText("one "), Mode::kWriteString);
  Write(CallWithNumber(-12), Mode::kWriteNumber);
  Write(CallWithText("\\"), Mode::kWriteString);
  EXPECT_STREQ(manager_.GetIOBuffer(), "one -12\r\n");
  EXPECT_EQ(manager_.GetListen(), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(ConversationTest, WriteTextIsTakenWhenTheRequestIsMade) {
  kpActivationRecord* call = CallWithText("first");
  kpConversationRequest request(call, Mode::kWriteString);
  // Changes the AC after the request was built. If the request looked at the call again later, the
  // text below would be "5" and not "first".
  services_.CallOf(call).ac.Set(kpTypeNumber, 0, 5, 1);
  EXPECT_EQ(request.GetText(), "first");
  EXPECT_EQ(request.GetRecord(), nullptr);  // writes keep no record
  std::string text;
  EXPECT_EQ(request.GetWriteData(text), 1);
  EXPECT_EQ(text, "first");
  // Formatting by mode: other modes and a missing AC give the empty text.
  struct Case {
    kpActivationRecord* call;
    int32_t mode;
    std::string text;
  };
  for (const Case& c : {Case{CallWithNumber(2147483647), Mode::kWriteNumber, "2147483647"},
                        Case{CallWithText("t"), Mode::kWriteString, "t"}, Case{CallWithText("t"), 7, ""},
                        Case{nullptr, Mode::kWriteString, ""}}) {
    // Filled beforehand to show that the text is replaced even when there is nothing to format; it
    // is not left as it was.
    std::string formatted = "junk";
    kpConversationRequest::FormatWriteData(c.call, c.mode, formatted);
    EXPECT_EQ(formatted, c.text);
  }
}

// Writes queued behind a read that is never answered, and output that no host
// fetches, are bounded: the queue raises kLowMemory, the output keeps its newest text.
TEST_F(ConversationTest, QueueAndOutputAreBounded) {
  // With this read outstanding, the writes below cannot move on to the output and pile up in the
  // queue.
  Read(Mode::kReadString);
  kpActivationRecord* writer = CallWithText("x");
  // All of these are accepted, so the waiting read does not count towards the bound. One call can
  // serve for every write because each request keeps its own text.
  for (size_t i = 0; i < kpConversationManager::kMaxQueuedRequests; ++i) Write(writer, Mode::kWriteString);
  try {
    Write(writer, Mode::kWriteString);
    ADD_FAILURE() << "no error past the bound";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), kpRuntimeException::kLowMemory);
  }
  // An empty line is a valid answer. It ends the read and lets the held writes through, one "x"
  // each; the refused write left no trace.
  manager_.FinishListen("");
  const std::string output = manager_.GetIOBuffer();
  EXPECT_EQ(output, std::string(kpConversationManager::kMaxQueuedRequests, 'x'));

  kpConversationManager unfetched;
  const std::string block(1 << 20, 'a');
  // Seventeen blocks of 1 MiB plus "end" make 17,825,795 bytes, more than the output may hold.
  // Text is dropped from the front, so the last three bytes are still "end".
  for (size_t i = 0; i < 17; ++i) {
    unfetched.AddRequest(std::make_unique<kpConversationRequest>(CallWithText(block), Mode::kWriteString));
  }
  unfetched.AddRequest(std::make_unique<kpConversationRequest>(CallWithText("end"), Mode::kWriteString));
  const std::string kept = unfetched.GetIOBuffer();
  EXPECT_EQ(kept.size(), kpConversationManager::kMaxOutputBytes);
  EXPECT_EQ(kept.substr(kept.size() - 3), "end");
}

TEST_F(ConversationTest, AReadHoldsLaterOutputButNotTheWritingProcess) {
  kpActivationRecord* reader = Read(Mode::kReadNumber, kptest::FakeValueServices::ProcessId(1));
  EXPECT_EQ(State(reader), 4);
  kpActivationRecord* writer = CallWithNumber(7, kptest::FakeValueServices::ProcessId(2));
  Write(writer, Mode::kWriteNumber);
  EXPECT_EQ(State(writer), 5);  // writes leave their process alone
  EXPECT_EQ(manager_.GetListen(), 1);
  // The output is empty although a write was made: text asked for after a question must not appear
  // before its answer.
  EXPECT_STREQ(manager_.GetIOBuffer(), "");
  // One call does the whole step: it stores the answer, frees the reader, and lets the queue run
  // on to the write behind it.
  manager_.FinishListen("42");
  EXPECT_EQ(AC(reader), kpData(kpTypeNumber, 0, 42, 1));
  EXPECT_EQ(State(reader), 5);
  EXPECT_EQ(manager_.GetListen(), 0);
  EXPECT_STREQ(manager_.GetIOBuffer(), "7");
}

TEST_F(ConversationTest, NumberAnswersAreReadLikeAtol) {
  struct Case {
    std::string line;
    int32_t number;
  };
  // Leading spaces are skipped, reading stops at the first character that is no digit, and a line
  // without digits gives 0. The last case is 2^32 + 1, of which the low 32 bits, 1, remain.
  for (const Case& c : {Case{"12abc", 12}, Case{"abc", 0}, Case{"-7", -7}, Case{"  3", 3}, Case{"", 0},
                        Case{"4294967297", 1}}) {
    SCOPED_TRACE(c.line);
    kpActivationRecord* reader = Read(Mode::kReadNumber);
    manager_.FinishListen(c.line);
    EXPECT_EQ(AC(reader), kpData(kpTypeNumber, 0, c.number, 1));
  }
}

TEST_F(ConversationTest, StringAnswersAreInterned) {
  const int32_t existing = kpStringTable::Intern(services_.Strings(), "yes");
  // Called with no buffer, Enumerate gives the number of entries. The count taken before and after
  // shows that answering with a known string reuses its index and adds nothing.
  const int32_t entries = services_.Strings().Enumerate(nullptr, 0);
  kpActivationRecord* reader = Read(Mode::kReadString);
  manager_.FinishListen("yes");
  EXPECT_EQ(AC(reader), kpData(kpTypeString, existing, 0, 1));
  EXPECT_EQ(services_.Strings().Enumerate(nullptr, 0), entries);
  kpActivationRecord* second = Read(Mode::kReadString);
  manager_.FinishListen("a\\b");  // typed text is taken as it is
  // Stops the test on a null text, which the next line would dereference.
  ASSERT_NE(AC(second).GetText(), nullptr);
  EXPECT_EQ(*AC(second).GetText(), "a\\b");
}

TEST_F(ConversationTest, ReadsAreAnsweredInTheOrderAsked) {
  kpActivationRecord* first = Read(Mode::kReadString, kptest::FakeValueServices::ProcessId(1));
  Write(CallWithText("between"), Mode::kWriteString);
  kpActivationRecord* second = Read(Mode::kReadNumber, kptest::FakeValueServices::ProcessId(2));
  Write(CallWithText("after"), Mode::kWriteString);
  EXPECT_EQ(State(first), 4);
  EXPECT_EQ(State(second), 4);  // both listen at once

  // The oldest read takes the line. It asked for a string, so "5" is stored as text, although the
  // read behind it wants a number. The queue then releases "between" and stops again at the second
  // read.
  manager_.FinishListen("5");
  ASSERT_NE(AC(first).GetText(), nullptr);
  EXPECT_EQ(*AC(first).GetText(), "5");
  EXPECT_EQ(State(first), 5);
  EXPECT_EQ(State(second), 4);
  EXPECT_EQ(manager_.GetListen(), 1);
  EXPECT_STREQ(manager_.GetIOBuffer(), "between");  // the write behind the second read waits

  manager_.FinishListen("6");
  EXPECT_EQ(AC(second), kpData(kpTypeNumber, 0, 6, 1));
  EXPECT_EQ(manager_.GetListen(), 0);
  EXPECT_STREQ(manager_.GetIOBuffer(), "after");
}

TEST_F(ConversationTest, FinishListenWithNoReadWaitingDoesNothing) {
  Write(CallWithText("out"), Mode::kWriteString);
  manager_.FinishListen("ignored");
  EXPECT_EQ(manager_.GetListen(), 0);
  EXPECT_STREQ(manager_.GetIOBuffer(), "out");
  // The line is dropped before it reaches the string table, so stray input does not make the table
  // grow.
  EXPECT_EQ(services_.Strings().Find("ignored"), -1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(ConversationTest, WithdrawingAProcessDropsItsRequests) {
  kpProcess* gone = kptest::FakeValueServices::ProcessId(1);
  kpProcess* stays = kptest::FakeValueServices::ProcessId(2);
  Read(Mode::kReadString, gone);                   // the waiting read
  Write(CallWithText("a", gone), Mode::kWriteString);  // writes are the text only: they stay
  Read(Mode::kReadNumber, gone);                   // queued: dropped
  kpActivationRecord* survivor = Read(Mode::kReadNumber, stays);
  // The first read is the one being waited for, so dropping it also has to restart the queue. "a"
  // then goes out, the second read of the same process is skipped, and the read of the other
  // process becomes the waiting one.
  manager_.Withdraw(gone);
  // The wait ended and the queue moved on to the surviving read.
  EXPECT_EQ(manager_.GetListen(), 1);
  EXPECT_STREQ(manager_.GetIOBuffer(), "a");
  manager_.FinishListen("9");
  EXPECT_EQ(AC(survivor), kpData(kpTypeNumber, 0, 9, 1));
  EXPECT_EQ(manager_.GetListen(), 0);
  // The cast picks the overload: Withdraw takes a process or a task call, and a bare nullptr would
  // fit both.
  manager_.Withdraw(static_cast<kpProcess*>(nullptr));
  EXPECT_EQ(manager_.GetListen(), 0);
}

TEST_F(ConversationTest, WithdrawingOneTaskCallDropsOnlyItsRead) {
  kpActivationRecord* first = Read(Mode::kReadNumber);
  kpActivationRecord* second = Read(Mode::kReadNumber);
  // Withdrawing a queued read must not disturb the one in front, which still listens and gets the
  // "1".
  manager_.Withdraw(second);  // queued
  EXPECT_EQ(manager_.GetListen(), 1);
  manager_.FinishListen("1");
  EXPECT_EQ(AC(first).GetNumber(), 1);
  EXPECT_EQ(manager_.GetListen(), 0);
  EXPECT_EQ(AC(second).GetType(), kpTypeEmpty);

  kpActivationRecord* third = Read(Mode::kReadString);
  manager_.Withdraw(third);  // the waiting one
  EXPECT_EQ(manager_.GetListen(), 0);
  // With the waiting read gone there is nobody to answer, so the line is ignored and the AC of the
  // withdrawn call stays empty.
  manager_.FinishListen("x");
  EXPECT_EQ(AC(third).GetType(), kpTypeEmpty);
}

TEST_F(ConversationTest, ResetDropsRequestsButKeepsOutputAndPlace) {
  manager_.SetPlace(10, 20);
  manager_.SetSize(300, 80);
  Write(CallWithText("kept"), Mode::kWriteString);
  kpActivationRecord* reader = Read(Mode::kReadNumber);
  Read(Mode::kReadNumber);
  manager_.Reset();
  EXPECT_EQ(manager_.GetListen(), 0);
  // The pending flags are cleared but the numbers are kept: the window will not be moved for them,
  // yet GetRect still reports them below.
  EXPECT_FALSE(manager_.IsPlacePending());
  EXPECT_FALSE(manager_.IsSizePending());
  manager_.FinishListen("3");
  EXPECT_EQ(AC(reader).GetType(), kpTypeEmpty);
  // The output stays but counts as handed out: the next poll is empty.
  EXPECT_STREQ(manager_.GetIOBuffer(), "");
  platform::Rect rect;
  manager_.GetRect(&rect);
  // Bottom is the stored 20 and left the stored 10. The other edges follow from the size: top is
  // 20 - 80 = -60 and right is 10 + 300 = 310.
  EXPECT_EQ(rect, platform::MakeRect(10, -60, 310, 20));
}

TEST_F(ConversationTest, MisusedRequestsShowTheirMessageAndChangeNothing) {
  kpActivationRecord* call = CallWithNumber(1);
  kpConversationRequest write(call, Mode::kWriteNumber);
  // Requests are used directly here, without the manager. Each call goes against the mode of its
  // request and produces one message, in this order, and neither the AC nor the caller's text
  // changes.
  write.SetReadData("5");
  kpConversationRequest read(call, Mode::kReadNumber);
  std::string text = "untouched";
  EXPECT_EQ(read.GetWriteData(text), 0);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(AC(call), kpData(kpTypeNumber, 0, 1, 1));
  ASSERT_EQ(boxes_.Calls().size(), 2u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Error in kpConversationRequest::SetReadData - process is writing, not reading.");
  EXPECT_EQ(boxes_.Calls()[1].text, "Error in kpConversationRequest::GetWriteData - process is reading, not writing.");
  for (const auto& call_made : boxes_.Calls()) EXPECT_EQ(call_made.caption, "RT Debugging");
}

TEST_F(ConversationTest, PlaceAndSizeAreRangeChecked) {
  struct Case {
    bool size;
    int32_t a;
    int32_t b;
    bool accepted;
  };
  // Both values must lie in -32767 to 32767. The lower end is not -32768, which is refused, and
  // negative sizes are accepted. One bad value rejects the pair: after 10, -32768 the width is not
  // stored either.
  const std::vector<Case> cases = {
      {true, 40000, 100, false},  {true, -5, 100, true},      {true, 32767, -32767, true},
      {true, 10, -32768, false},  {false, 32768, 0, false},   {false, -32767, 32767, true},
      {false, 0, INT32_MIN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
    // A fresh manager for each case, so that pending flags and values of an accepted case cannot
    // hide a later refusal.
    kpConversationManager manager;
    boxes_.Clear();
    c.size ? manager.SetSize(c.a, c.b) : manager.SetPlace(c.a, c.b);
    platform::Rect rect;
    manager.GetRect(&rect);
    if (c.accepted) {
      EXPECT_TRUE(boxes_.Calls().empty());
      EXPECT_TRUE(c.size ? manager.IsSizePending() : manager.IsPlacePending());
      // A place is read from the left and bottom edges, a size from the differences between edges,
      // because GetRect packs both into one rectangle.
      EXPECT_EQ(c.size ? rect.right - rect.left : rect.left, c.a);
      EXPECT_EQ(c.size ? rect.bottom - rect.top : rect.bottom, c.b);
    } else {
      ASSERT_EQ(boxes_.Calls().size(), 1u);
      EXPECT_EQ(boxes_.Calls()[0].text, c.size ? "Parameter out of range in RESIZE CONVERSATION."
                                               : "Parameter out of range in PLACE CONVERSATION.");
      EXPECT_EQ(boxes_.Calls()[0].caption, "RT Debugging");
      EXPECT_EQ(boxes_.Calls()[0].owner, nullptr);
      EXPECT_FALSE(manager.IsSizePending() || manager.IsPlacePending());
      EXPECT_EQ(rect, platform::Rect{});
    }
  }
}

TEST_F(ConversationTest, GetRectReportsTheStoredValues) {
  manager_.SetPlace(10, 20);
  manager_.SetSize(300, 80);
  platform::Rect rect;
  manager_.GetRect(&rect);
  EXPECT_EQ(rect.left, 10);              // GET-LEFT
  EXPECT_EQ(rect.bottom, 20);            // GET-TOP
  EXPECT_EQ(rect.right - rect.left, 300);  // GET-WIDTH
  EXPECT_EQ(rect.bottom - rect.top, 80);   // GET-HEIGHT
}

class ConversationWindowTest : public ConversationTest {
 protected:
  ConversationWindowTest() {
    // The host is 550 high, and the tests below count from its bottom edge: a place of 20 puts the
    // child's bottom at 530.
    host_ = platform::MakeTopLevelWindow(493, 550);
    platform::WindowCreateParams params;
    params.kind = platform::WindowKind::kEdit;
    // The caption makes the outer window larger than its client area. Without that difference the
    // tests could not tell a client size from a window size.
    params.style = platform::kWsChild | platform::kWsVisible | platform::kWsCaption;
    params.rect = platform::MakeRect(100, 100, 300, 250);
    params.parent = host_;
    params.id = 1000;
    window_ = platform::MakeWindow(params);
  }
  ~ConversationWindowTest() override { platform::DestroyWindow(host_); }

  platform::Rect WindowRect(platform::WindowHandle window) {
    platform::Rect rect;
    EXPECT_TRUE(platform::GetWindowRect(window, &rect));
    return rect;
  }
  platform::Rect ClientRect(platform::WindowHandle window) {
    platform::Rect rect;
    EXPECT_TRUE(platform::GetClientRect(window, &rect));
    return rect;
  }

  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle window_ = nullptr;
};

TEST_F(ConversationWindowTest, PlaceCountsUpFromTheBottomOfTheParent) {
  ASSERT_NE(window_, nullptr);
  const platform::Rect before = WindowRect(window_);
  manager_.SetPlace(10, 20);
  // SetPlace merely stores the values and marks them pending; PositionWindow does the moving.
  EXPECT_EQ(WindowRect(window_), before);  // nothing moves until the host asks
  manager_.PositionWindow(window_);
  const platform::Rect after = WindowRect(window_);
  const platform::Rect host = WindowRect(host_);
  EXPECT_EQ(after.left - host.left, 10);
  EXPECT_EQ(after.bottom - host.top, 530);
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), before.Height());
  EXPECT_FALSE(manager_.IsPlacePending());
  // Applied once: moving the window by hand is not undone by the next call.
  platform::MoveWindow(window_, 0, 0, before.Width(), before.Height(), false);
  // The pending flag was cleared by the first call, so this one leaves the window at the host's
  // left edge. Otherwise each poll would undo a move made by the user.
  manager_.PositionWindow(window_);
  EXPECT_EQ(WindowRect(window_).left, host.left);
}

TEST_F(ConversationWindowTest, SizeSetsTheClientAreaAndKeepsTheFrame) {
  const platform::Rect before = WindowRect(window_);
  const platform::Rect client_before = ClientRect(window_);
  manager_.SetSize(300, 80);
  manager_.PositionWindow(window_);
  const platform::Rect after = WindowRect(window_);
  EXPECT_EQ(ClientRect(window_), platform::MakeRect(0, 0, 300, 80));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  // The frame takes up the same width as before: the requested 300 is the client width, and the
  // outer window grows by the frame around it.
  EXPECT_EQ(after.Width() - 300, before.Width() - client_before.Width());
  EXPECT_FALSE(manager_.IsSizePending());
}

TEST_F(ConversationWindowTest, PlaceIsAppliedBeforeSize) {
  manager_.SetPlace(10, 20);
  manager_.SetSize(200, 100);
  manager_.PositionWindow(window_);
  const platform::Rect after = WindowRect(window_);
  const platform::Rect host = WindowRect(host_);
  EXPECT_EQ(after.left - host.left, 10);
  EXPECT_EQ(ClientRect(window_), platform::MakeRect(0, 0, 200, 100));
  // The size kept the top edge that the place gave, so the bottom edge moved.
  EXPECT_NE(after.bottom - host.top, 530);
}

TEST_F(ConversationWindowTest, ATopLevelWindowIsPlacedByItsTopLeftCorner) {
  platform::WindowCreateParams params;
  params.style = platform::kWsVisible | platform::kWsCaption;
  params.rect = platform::MakeRect(50, 60, 250, 200);
  platform::WindowHandle top = platform::MakeWindow(params);
  ASSERT_NE(top, nullptr);
  manager_.SetPlace(15, 25);
  manager_.PositionWindow(top);
  const platform::Rect after = WindowRect(top);
  // Without a parent there is no bottom edge to count from, so 15, 25 is used directly as the top
  // left corner. The window keeps its 200 by 140, which gives 215 and 165.
  EXPECT_EQ(after, platform::MakeRect(15, 25, 215, 165));
  // The fixture destroys host_ alone, so this window has to be destroyed here.
  platform::DestroyWindow(top);
}

TEST_F(ConversationWindowTest, AStaleWindowKeepsThePlacePending) {
  manager_.SetPlace(1, 2);
  // With no window the request is not used up. It waits for the next call that passes a real one.
  manager_.PositionWindow(nullptr);
  EXPECT_TRUE(manager_.IsPlacePending());
  manager_.PositionWindow(window_);
  EXPECT_FALSE(manager_.IsPlacePending());
}

TEST_F(ConversationWindowTest, ResizeConversationTakesTheWindowsPlaceAndClientSize) {
  manager_.SetPlace(1, 2);
  manager_.ResizeConversation(window_);
  const platform::Rect window = WindowRect(window_);
  const platform::Rect client = ClientRect(window_);
  platform::Rect rect;
  manager_.GetRect(&rect);
  EXPECT_EQ(rect.left, window.left);
  // The bottom field of GetRect carries the stored vertical place, whatever it was measured from.
  // Here it holds the window's top edge, whereas SetPlace stores a distance that a child window
  // counts up from its parent's bottom.
  EXPECT_EQ(rect.bottom, window.top);
  EXPECT_EQ(rect.right - rect.left, client.Width());
  EXPECT_EQ(rect.bottom - rect.top, client.Height());
  EXPECT_TRUE(manager_.IsPlacePending());  // the pending flags are left alone
  manager_.ResizeConversation(nullptr);
  platform::Rect unchanged;
  manager_.GetRect(&unchanged);
  // A null window leaves the stored place and size as they were and does not reset them.
  EXPECT_EQ(unchanged, rect);
}

}  // namespace
