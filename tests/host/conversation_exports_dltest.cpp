// The conversation exports as a host's conversation window drives them
// through the loaded library: a read waits for its typed line, output queued
// behind it is held until the line has been handed in, and each piece of
// output is handed out once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/npkp32.h"
#include "platform/messages.h"
#include "tests/support/dl/library.h"

namespace {

// Command ids of the task files.
constexpr int32_t kLoadNumber = 30;
constexpr int32_t kLoadString = 32;
constexpr int32_t kReadScreenNumber = 46;
constexpr int32_t kWriteScreenNumber = 61;
constexpr int32_t kWriteScreenString = 62;
constexpr int32_t kExecuteProcessTask = 66;

// One task's lines as the exports take them.
struct Lines {
  std::vector<int32_t> ids;
  std::vector<const char*> texts;
  std::vector<const char*> markers;
  std::vector<int32_t> breaks;

  Lines& Add(int32_t id, const char* text = "") {
    ids.push_back(id);
    texts.push_back(text);
    markers.push_back("");
    breaks.push_back(0);
    return *this;
  }
  int32_t Count() const { return static_cast<int32_t>(ids.size()); }
};

class ConversationLoaded : public testing::Test {
 protected:
  template <typename F>
  F* Get(const char* name) {
    F* function = library_.As<F>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  kptest::Library library_;
  platform::MessageBoxRecorder boxes_;
  decltype(rt_InitRunTime)* init_ = Get<decltype(rt_InitRunTime)>("rt_InitRunTime");
  decltype(rt_LoadMainTask)* load_main_ = Get<decltype(rt_LoadMainTask)>("rt_LoadMainTask");
  decltype(rt_LoadSubTask)* load_sub_ = Get<decltype(rt_LoadSubTask)>("rt_LoadSubTask");
  decltype(rt_Perform)* perform_ = Get<decltype(rt_Perform)>("rt_Perform");
  decltype(rt_CleanUpRunTime)* clean_up_ = Get<decltype(rt_CleanUpRunTime)>("rt_CleanUpRunTime");
  decltype(cw_GetListen)* get_listen_ = Get<decltype(cw_GetListen)>("cw_GetListen");
  decltype(cw_GetIOBuffer)* get_io_buffer_ = Get<decltype(cw_GetIOBuffer)>("cw_GetIOBuffer");
  decltype(cw_FinishListen)* finish_listen_ = Get<decltype(cw_FinishListen)>("cw_FinishListen");
};

TEST_F(ConversationLoaded, OutputBehindAPendingReadWaitsForTheTypedLine) {
  ASSERT_TRUE(init_ && load_main_ && load_sub_ && perform_ && clean_up_ && get_listen_ && get_io_buffer_ &&
              finish_listen_);
  std::vector<const char*> tasks = {"main", "writer"};
  ASSERT_EQ(init_("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(), 2, nullptr, 0), 0);
  // main starts the writer, reads a number and writes it back.
  Lines main;
  main.Add(kExecuteProcessTask, "writer").Add(kReadScreenNumber).Add(kWriteScreenNumber);
  load_main_(main.ids.data(), main.texts.data(), main.markers.data(), main.breaks.data(), main.Count(), nullptr, 0);
  // The writer writes twice without waiting for anyone.
  Lines writer;
  writer.Add(kLoadNumber, "7").Add(kWriteScreenNumber).Add(kLoadString, "\";\"").Add(kWriteScreenString);
  load_sub_("writer", writer.ids.data(), writer.texts.data(), writer.markers.data(), writer.breaks.data(),
            writer.Count(), nullptr, nullptr, 0, nullptr, 0, "none");
  ASSERT_TRUE(boxes_.Calls().empty());

  EXPECT_EQ(get_listen_(), 0);
  EXPECT_EQ(perform_(nullptr, 0, 0, 0, 0, 0), 3);  // main asks for its line
  EXPECT_EQ(get_listen_(), 1);
  EXPECT_STREQ(get_io_buffer_(), "");
  EXPECT_EQ(perform_(nullptr, 0, 0, 0, 0, 0), 3);  // the writer runs to its end; its output is held
  EXPECT_EQ(get_listen_(), 1);
  EXPECT_STREQ(get_io_buffer_(), "");

  finish_listen_("42");
  EXPECT_EQ(get_listen_(), 0);
  EXPECT_STREQ(get_io_buffer_(), "7;");
  EXPECT_STREQ(get_io_buffer_(), "");  // handed out once

  EXPECT_EQ(perform_(nullptr, 0, 0, 0, 0, 0), 3);  // main writes what it read
  const char* answer = get_io_buffer_();
  EXPECT_EQ(get_listen_(), 0);
  EXPECT_STREQ(answer, "42");  // still valid: nothing changed the output since

  // A line with no read waiting is dropped.
  finish_listen_("99");
  finish_listen_(nullptr);
  EXPECT_EQ(get_listen_(), 0);
  EXPECT_STREQ(get_io_buffer_(), "");
  EXPECT_EQ(perform_(nullptr, 0, 0, 0, 0, 0), 3);
  EXPECT_STREQ(get_io_buffer_(), "");
  EXPECT_TRUE(boxes_.Calls().empty());
  clean_up_();
}

}  // namespace
