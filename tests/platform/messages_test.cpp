/*
 * Checks that message boxes go to a recorder while one exists, each getting the answer it was set
 * to give, and to standard error once it is gone.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, RecorderKeepsCallsInOrderAndRestores) {
  {
    platform::MessageBoxRecorder recorder;
    recorder.SetAnswer(platform::kIdCancel);
    EXPECT_EQ(platform::ShowMessageBox(nullptr, "first", "Parsing", platform::kMbIconExclamation), platform::kIdCancel);
    EXPECT_EQ(platform::ShowMessageBox(nullptr, "second", "BUG!", platform::kMbOk), platform::kIdCancel);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].text, "first");
    EXPECT_EQ(recorder.Calls()[0].caption, "Parsing");
    EXPECT_EQ(recorder.Calls()[0].style, platform::kMbIconExclamation);
    EXPECT_EQ(recorder.Calls()[1].caption, "BUG!");
  }
  // With no recorder left, the box answers OK and prints one line, its line breaks written as
  // escapes.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "a\nb\r", "Cap", platform::kMbOk), platform::kIdOk);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Cap] a\\nb\\r\n");
}

}  // namespace
