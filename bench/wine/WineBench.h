// What the benchmarks under Wine share: clocks and medians, a process's memory, drops that
// wait for the program's output, and the floor that Wine's own edit control sets (a bare
// multi-line edit given the same text, timed in a child process of the benchmark).
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TarnixProcess.h"

namespace winbench {

// A drop of 100,000 names takes seconds under Wine, a million minutes: far beyond the
// driver's usual waits.
constexpr DWORD kDropTimeoutMs = 30 * 60 * 1000;
constexpr auto kLongWait = std::chrono::minutes(30);

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d);

// The thread's user and kernel time so far; -1 if it cannot be read.
double ThreadCpuMs(HANDLE thread);

// The median; -1 for none or when any value is missing (negative).
double Median(std::vector<double> values);

// What the default template %f\r\n makes of the names: each full name and CR LF.
std::string ExpectedText(const std::vector<std::string>& names);

struct Memory {
    double peakWorkingSetMb = 0;
    double peakPagefileMb = 0;
};

// Under Wine the peak working set is the Unix process's VmHWM; the "peak" pagefile figure is
// its current anonymous memory (Wine keeps no peak of it).
std::optional<Memory> ProcessMemory(DWORD pid);

// SendMessageTimeoutW: the wide form, whose timeout Wine keeps.
bool SendW(HWND window, UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR* result, DWORD timeoutMs);

// Drops `names` on the program and waits until the box holds `expected` and the clipboard changed.
bool DropAndWait(e2e::TarnixProcess& tarnix, const std::vector<std::string>& names, const std::string& expected);

// Asks a window's thread something every 2 ms (WM_NULL, sent from a thread of its own with
// SendMessageTimeoutW, as the shell asks whether a program hangs) and keeps the longest wait
// for the answer: the longest time the window would have left a user's click unanswered.
class AnswerProbe {
public:
    explicit AnswerProbe(HWND window);
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;
    ~AnswerProbe() { Stop(); }
    // Waits for the question asked last to be answered, then asks no more.
    void Stop();
    double LongestMs() const { return m_longestMs; }
    unsigned Questions() const { return m_questions; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longestMs{0};
    std::atomic<unsigned> m_questions{0};
    std::thread m_thread;
};

// What is done with a drop beyond delivering the names.
struct DropSetup {
    std::string format;            // typed into the template box first; empty: the default
    bool listFolderFiles = false;  // "List files inside dropped folders" turned on first
    bool probe = false;            // the window asked every 2 ms while the drop runs (AnswerProbe)
    // Once the drop is done and timed, with the program still running: empty when all is
    // right, else what was wrong.
    std::function<std::string(e2e::TarnixProcess& tarnix)> check;
};

struct DropResult {
    bool measured = false;  // false: the figures below mean nothing
    std::string problem;
    double handlerMs = 0;             // until the program's WM_DROPFILES handler returned
    double readyMs = 0;               // until the box had the full length (or any) and the clipboard had changed
    double cpuMs = -1;                // the program's window thread's CPU time in the handler
    double verifyMs = 0;              // reading back both texts to compare them (not part of readyMs)
    double longestUnansweredMs = -1;  // with DropSetup::probe
    unsigned questions = 0;
    size_t length = 0;  // the box's text's length in characters
    Memory before, after;
};

// A drop of `names` on a fresh program, timed until the box holds `expected`'s length and the
// clipboard changed (without `expected`: until the clipboard changed), then its texts compared
// with `expected`; with `list`, onto the list a drop of those names made first (untimed).
DropResult MeasureDrop(const std::vector<std::string>& names, const std::string& expected,
                       const std::vector<std::string>& list = {}, const DropSetup& setup = {});

struct Timing {
    double wallMs = -1;
    double cpuMs = -1;
};

// The floor's child: times the plain bare edit and the program's box alone (its control and
// font), alternately, `reps` times each, given `text` (UTF-8), or with a `list` given first
// (untimed) appending `text` to it and putting the whole on the clipboard; prints one line of
// figures per kind and its peak working set. No "box" figures if the program's font or
// manifest could not be had. Returns the child's exit code.
int RunFloor(const std::string& text, const std::string& list, int reps);

struct FloorResult {
    bool measured = false;
    Timing plain;  // the bare edit with its default font: the floor
    Timing box;    // the program's box alone; -1 if its font or manifest could not be had
    double peakWorkingSetMb = 0;
};

// Runs this program again as the floor's child, with `arguments` after --tarnix (they tell
// it which text to give the edit and make it call RunFloor), so that the program's drop and
// the bare edit never share a heap or a message queue, and reads its figures from a pipe.
FloorResult MeasureFloor(const std::string& arguments);

}  // namespace winbench
