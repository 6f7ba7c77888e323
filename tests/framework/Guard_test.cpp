// The handlers' guard: whatever a handler throws ends that handler with one
// report, and the caller goes on as after any handler.
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct NotAnException {};

// Runs `handler` under the guard with a report that counts.
int ReportsAfter(const std::function<void()>& handler) {
    int reports = 0;
    CWinApp::Guard(handler, [&] { ++reports; });
    return reports;
}

TEST(Guard, EveryExceptionEndsTheHandlerWithOneReport) {
    struct Row {
        const char* label;
        std::function<void()> throwIt;
    };
    const Row rows[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }},
        // regression: a string past max_size() ended the program
        {"length_error", [] { std::string().resize(std::string().max_size() + size_t{1}); }},
        {"length_error thrown", [] { throw std::length_error("too long"); }},
        {"other std::exception", [] { throw std::runtime_error("anything"); }},
        {"int", [] { throw 7; }},
        {"not an exception class", [] { throw NotAnException(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        bool after = false;
        EXPECT_EQ(ReportsAfter([&] {
                      row.throwIt();
                      after = true;
                  }),
                  1);
        EXPECT_FALSE(after) << "the handler went on after the throw";
    }
}

TEST(Guard, AHandlerThatEndsNormallyIsNotReported) {
    bool ran = false;
    EXPECT_EQ(ReportsAfter([&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
}

TEST(Guard, AReportThatThrowsEndsQuietly) {
    bool reported = false;
    EXPECT_NO_THROW(CWinApp::Guard([] { throw std::bad_alloc(); },
                                   [&] {
                                       reported = true;
                                       throw std::bad_alloc();
                                   }));
    EXPECT_TRUE(reported);
}

}  // namespace
