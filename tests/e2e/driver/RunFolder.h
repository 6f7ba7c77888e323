// "Run..." worked as a user works it: the real folder browser it opens, the folder chosen
// there, the script's console answered, and the program back afterwards.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TarnixProcess.h"

namespace e2e {

// Whether the window takes drops (WS_EX_ACCEPTFILES): it refuses them while Run waits.
bool AcceptsDrops(HWND window);

// Clicks "Run..." (posted) and returns the folder browser, the program's other dialog
// window, once it shows; nullptr if none did.
HWND OpenRunBrowser(const TarnixProcess& tarnix);

// Clicks "Run...", picks `folder` in the browser, clicks OK and waits until the browser is
// gone: the program then writes the script there and runs it. Says what failed, if a step did.
testing::AssertionResult ChooseRunFolder(const TarnixProcess& tarnix, const std::string& folder);

// Returns once a Run that started is over and the program idle again: its window takes drops
// again (it refuses them while Run waits, and serves what is posted to it meanwhile, so that
// Sync alone would return at once), and everything posted before is handled.
bool SyncAfterRun(const TarnixProcess& tarnix);

// Runs the output in `folder` as a user does: chooses the folder, answers the script's
// `pause` in its console, and waits until the program is idle again (the script deleted).
// The console's text when the pause showed goes to `screen` if given.
testing::AssertionResult RunOutputIn(const TarnixProcess& tarnix, const std::string& folder,
                                     std::string* screen = nullptr);

}  // namespace e2e
