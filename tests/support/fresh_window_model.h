// A fresh window model for a test, of the backend the test process runs on:
// headless unless the process was set up for another view (the GUI tests run
// the window tests again on the desktop view).
#pragma once

namespace kptest {

// Every earlier window is gone; the model's clock starts again at 0.
void InstallFreshWindowModel();

}  // namespace kptest
