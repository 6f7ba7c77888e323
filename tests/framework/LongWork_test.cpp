// The portable half of long work, with no window (the back end then only waits): the work runs
// on another thread, its end is reported as finished or cancelled, its progress is shared, and
// an exception inside it comes back on the caller's thread as itself.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "framework/LongWork.h"
#include "framework/Wnd.h"

namespace {

using namespace std::chrono_literals;

TEST(LongWork, RunsOnAnotherThreadAndReportsItsEnd) {
    struct Case {
        const char* label;
        std::chrono::milliseconds length;  // short work never reaches the back end
        bool cancels;
        WorkEnd expected;
    };
    const Case cases[] = {
        {"short", 0ms, false, WorkEnd::Finished},
        {"long", 60ms, false, WorkEnd::Finished},
        {"short, cancelled", 0ms, true, WorkEnd::Cancelled},
        {"long, cancelled", 60ms, true, WorkEnd::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CWnd none;
        std::thread::id worker;
        WorkCounts counts;
        std::string name;
        const WorkEnd end = RunLongWork(none, "Work", [&](CLongWork& work) {
            worker = std::this_thread::get_id();
            work.AddTotal(2, 300);
            work.AddDone(1, 100);
            work.AddDone(1, 200);
            work.AddFound(3, 4);
            work.SetCurrentName("a name");
            std::this_thread::sleep_for(c.length);
            if (c.cancels) work.Cancel();
            counts = work.Counts();
            name = work.CurrentName();
        });
        EXPECT_EQ(end, c.expected);
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_EQ(counts.filesDone, 2u);
        EXPECT_EQ(counts.filesTotal, 2u);
        EXPECT_EQ(counts.bytesDone, 300u);
        EXPECT_EQ(counts.bytesTotal, 300u);
        EXPECT_EQ(counts.foldersFound, 3u);
        EXPECT_EQ(counts.filesFound, 4u);
        EXPECT_EQ(name, "a name");
    }
}

// The handlers' guard reports what the work threw as if the handler had thrown it.
TEST(LongWork, ExceptionComesBackAsItself) {
    CWnd none;
    for (auto length : {0ms, 60ms}) {
        EXPECT_THROW(RunLongWork(none, "Work",
                                 [&](CLongWork&) {
                                     std::this_thread::sleep_for(length);
                                     throw std::bad_alloc();
                                 }),
                     std::bad_alloc);
        EXPECT_THROW(RunLongWork(none, "Work",
                                 [&](CLongWork&) {
                                     std::this_thread::sleep_for(length);
                                     throw std::length_error("too long");
                                 }),
                     std::length_error);
    }
}

}  // namespace
