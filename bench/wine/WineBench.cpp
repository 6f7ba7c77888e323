// What the benchmarks under Wine share (WineBench.h).
#include "WineBench.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Clipboard.h"
#include "Drop.h"
#include "Options.h"
#include "RemoteMemory.h"
#include "WindowText.h"
#include "res/resource.h"

namespace winbench {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &exited, &kernel, &user)) return -1;
    auto ms = [](FILETIME t) { return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

double Median(std::vector<double> values) {
    if (values.empty() || *std::min_element(values.begin(), values.end()) < 0) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string ExpectedText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

std::optional<Memory> ProcessMemory(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return std::nullopt;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const BOOL ok = GetProcessMemoryInfo(process, &counters, sizeof counters);
    CloseHandle(process);
    if (!ok) return std::nullopt;
    return Memory{counters.PeakWorkingSetSize / 1048576.0, counters.PeakPagefileUsage / 1048576.0};
}

bool SendW(HWND window, UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR* result, DWORD timeoutMs) {
    return SendMessageTimeoutW(window, msg, wp, lp, SMTO_NORMAL, timeoutMs, result) != 0;
}

bool DropAndWait(e2e::TarnixProcess& tarnix, const std::vector<std::string>& names, const std::string& expected) {
    const DWORD sequence = e2e::ClipboardSequence();
    if (!e2e::DeliverDrop(tarnix.Process(), tarnix.MainWindow(), e2e::MakeDropBlock(names), kDropTimeoutMs))
        return false;
    return e2e::WaitUntil(
        [&] {
            DWORD_PTR length = 0;
            return e2e::ClipboardSequence() != sequence &&
                   SendW(tarnix.Control(IDC_OUTPUT), WM_GETTEXTLENGTH, 0, 0, &length, kDropTimeoutMs) &&
                   length == expected.size();
        },
        kLongWait, std::chrono::milliseconds(1));
}

AnswerProbe::AnswerProbe(HWND window) {
    // With TARNIX_BENCH_ANSWER_LOG=1, each wait of 20 ms or more is told with when it began.
    const char* log = std::getenv("TARNIX_BENCH_ANSWER_LOG");
    m_thread = std::thread([this, window, log = log && *log == '1'] {
        const Clock::time_point start = Clock::now();
        while (!m_stop) {
            const Clock::time_point asked = Clock::now();
            DWORD_PTR result = 0;
            if (!SendW(window, WM_NULL, 0, 0, &result, kDropTimeoutMs)) return;
            const double ms = Ms(Clock::now() - asked);
            m_longestMs = std::max(m_longestMs.load(), ms);
            if (log && ms >= 20) std::fprintf(stderr, "%.1f ms unanswered from %.1f ms on\n", ms, Ms(asked - start));
            ++m_questions;
            Sleep(2);
        }
    });
}

void AnswerProbe::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

DropResult MeasureDrop(const std::vector<std::string>& names, const std::string& expected,
                       const std::vector<std::string>& list, const DropSetup& setup) {
    DropResult r;
    e2e::TarnixProcess tarnix;
    if (!tarnix.Start(e2e::TarnixExe())) {
        r.problem = "the program did not start";
        return r;
    }
    if (!list.empty() && !DropAndWait(tarnix, list, ExpectedText(list))) {
        r.problem = "the list could not be dropped first";
        return r;
    }
    if (!setup.format.empty() && !tarnix.SetText(IDC_FORMAT, setup.format)) {
        r.problem = "the template could not be typed";
        return r;
    }
    DWORD_PTR result = 0;
    if (setup.listFolderFiles &&
        !SendW(tarnix.MainWindow(), WM_COMMAND, ID_OPTIONS_LIST_FOLDER_FILES, 0, &result, kDropTimeoutMs)) {
        r.problem = "the option could not be turned on";
        return r;
    }
    // Work still queued (painting) would otherwise be counted as the drop's.
    tarnix.Sync(IDC_OUTPUT, kLongWait);
    r.before = ProcessMemory(tarnix.Pid()).value_or(Memory{});
    HWND box = tarnix.Control(IDC_OUTPUT);
    HANDLE uiThread =
        OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetWindowThreadProcessId(tarnix.MainWindow(), nullptr));

    // The block is written before the clock starts: writing it is the shell's work, not the
    // program's. Sent, not posted, so that the send returns when the handler has returned.
    const std::vector<char> block = e2e::MakeDropBlock(names);
    e2e::RemoteBlock remote(tarnix.Process(), block.size());
    if (!remote.Address() || !remote.Write(block.data(), block.size())) {
        r.problem = "the drop block could not be written into the program";
        if (uiThread) CloseHandle(uiThread);
        return r;
    }
    const DWORD sequence = e2e::ClipboardSequence();
    std::optional<AnswerProbe> probe;
    if (setup.probe) probe.emplace(tarnix.MainWindow());
    const double cpuStart = ThreadCpuMs(uiThread);
    const auto start = Clock::now();
    const bool sent = SendW(tarnix.MainWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(remote.Address()), 0, &result,
                            kDropTimeoutMs);
    r.handlerMs = Ms(Clock::now() - start);
    const double cpuEnd = ThreadCpuMs(uiThread);
    if (uiThread) CloseHandle(uiThread);
    if (cpuStart >= 0 && cpuEnd >= 0) r.cpuMs = cpuEnd - cpuStart;
    if (!sent) {
        remote.Leak();  // the program may still read it
        r.problem = "the program did not answer the drop";
        return r;
    }
    // Cheap checks only inside the timed part: the full texts are compared afterwards.
    const bool ready = e2e::WaitUntil(
        [&] {
            DWORD_PTR length = 0;
            if (e2e::ClipboardSequence() == sequence || !SendW(box, WM_GETTEXTLENGTH, 0, 0, &length, kDropTimeoutMs))
                return false;
            r.length = length;
            return expected.empty() ? length > 0 : length == expected.size();
        },
        kLongWait, std::chrono::milliseconds(1));
    r.readyMs = Ms(Clock::now() - start);
    if (probe) {
        probe->Stop();
        r.longestUnansweredMs = probe->LongestMs();
        r.questions = probe->Questions();
    }
    if (!ready) {
        r.problem = "the box or the clipboard never held the text";
        return r;
    }
    // Read before the check: the program's answer to a cross-process WM_GETTEXT needs a
    // buffer of the text's size in its own memory, which is the check's, not the drop's.
    r.after = ProcessMemory(tarnix.Pid()).value_or(Memory{});
    const auto verifyStart = Clock::now();
    if (!expected.empty()) {
        const std::optional<std::string> boxText = e2e::GetText(box, kLongWait);
        if (boxText != expected) r.problem = "the output box holds other text";
        if (r.problem.empty() && e2e::ReadClipboardText(kLongWait) != expected)
            r.problem = "the clipboard holds other text";
    }
    if (r.problem.empty() && setup.check) r.problem = setup.check(tarnix);
    r.verifyMs = Ms(Clock::now() - verifyStart);
    r.measured = r.problem.empty();
    tarnix.Close(kLongWait);
    return r;
}

namespace {

LRESULT CALLBACK PlainParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK NoOpDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The program's activation context, from the manifest in its resources: with it active,
// "EDIT" is the edit of the common controls 6, as in the program. Null if there is none.
HANDLE ProgramControls(const std::string& exe) {
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
    HANDLE handle = CreateActCtxA(&context);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The font the program's dialog gives its output box, read from the program's own dialog
// resource (created here with a do-nothing procedure), so it follows the resource. A copy:
// the dialog deletes its font when it ends. Null if the resource could not be used.
HFONT ProgramBoxFont(const std::string& exe) {
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return nullptr;
    HFONT copy = nullptr;
    if (HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_LISTER_DIALOG), nullptr, NoOpDialogProc, 0)) {
        LOGFONTA font{};
        HFONT boxFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_OUTPUT, WM_GETFONT, 0, 0));
        if (boxFont && GetObjectA(boxFont, sizeof font, &font)) copy = CreateFontIndirectA(&font);
        DestroyWindow(dialog);
        Pump();
    }
    FreeLibrary(module);
    return copy;
}

// Puts `text` (UTF-8) on the clipboard as the program must: as Unicode text and as text in
// the code page without look-alikes for the characters it lacks (the default character, and
// the report of it), each converted from the whole text. False if the clipboard could not be had.
bool PutOnClipboard(HWND owner, const std::string& text) {
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), wideLength);
    BOOL usedDefault = FALSE;
    const int ansiLength =
        WideCharToMultiByte(GetACP(), WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, &usedDefault);
    std::string ansi(static_cast<size_t>(ansiLength), '\0');
    WideCharToMultiByte(GetACP(), WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        &usedDefault);
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    auto put = [](UINT format, const void* data, size_t bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (!block) return;
        std::memcpy(GlobalLock(block), data, bytes);
        GlobalUnlock(block);
        if (!SetClipboardData(format, block)) GlobalFree(block);
    };
    put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    put(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    CloseClipboard();
    return true;
}

// On a new bare edit with the output box's styles, as the program's box is before its first
// drop: times SetWindowTextA of `text`; or, with a `list`, gives it the list (and puts the list
// on the clipboard), untimed, then times appending `text` at its end and putting the whole
// output on the clipboard. -1 if the edit could not be made or did not take the text.
Timing TimeBareEdit(const std::string& text, const char* parentClass, HFONT font, const std::string& list = {}) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND parent = CreateWindowExA(0, parentClass, "Edit floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 380, 240,
                                  nullptr, nullptr, instance, nullptr);
    // About the pixel size of the program's box (212 x 38 dialog units).
    HWND edit = parent
                    ? CreateWindowExA(0, "EDIT", "",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                          ES_AUTOHSCROLL | ES_WANTRETURN,
                                      20, 27, 318, 62, parent, reinterpret_cast<HMENU>(IDC_OUTPUT), instance, nullptr)
                    : nullptr;
    Timing t;
    if (edit) {
        SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
        if (font) SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetFocus(edit);  // the program's box has the focus too
        const bool onto = !list.empty();
        if (onto) {
            SetWindowTextA(edit, list.c_str());
            PutOnClipboard(parent, list);
        }
        Pump();
        const double cpuStart = ThreadCpuMs(GetCurrentThread());
        const auto start = Clock::now();
        bool clipboard = true;
        if (onto) {
            const LRESULT end = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
            SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
            SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
            clipboard = PutOnClipboard(parent, list + text);
        } else {
            SetWindowTextA(edit, text.c_str());
        }
        t.wallMs = Ms(Clock::now() - start);
        const double cpuEnd = ThreadCpuMs(GetCurrentThread());
        if (cpuStart >= 0 && cpuEnd >= 0) t.cpuMs = cpuEnd - cpuStart;
        if (!clipboard || static_cast<size_t>(GetWindowTextLengthA(edit)) != list.size() + text.size()) t = Timing{};
    }
    if (parent) DestroyWindow(parent);
    Pump();
    return t;
}

}  // namespace

int RunFloor(const std::string& text, const std::string& list, int reps) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = PlainParentProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = "TarnixFloorParent";
    if (!RegisterClassA(&cls)) return 2;
    HFONT boxFont = ProgramBoxFont(e2e::TarnixExe());
    HANDLE controls = ProgramControls(e2e::TarnixExe());
    std::string floor = "floor", floorCpu = "floorcpu", box = "box", boxCpu = "boxcpu";
    auto add = [](std::string& line, double value) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.3f", value);
        line += figure;
    };
    for (int i = 0; i < reps; ++i) {
        const Timing plain = TimeBareEdit(text, cls.lpszClassName, nullptr, list);
        if (plain.wallMs < 0) return 3;
        add(floor, plain.wallMs);
        add(floorCpu, plain.cpuMs);
        ULONG_PTR cookie = 0;
        if (boxFont && controls && ActivateActCtx(controls, &cookie)) {
            const Timing alone = TimeBareEdit(text, cls.lpszClassName, boxFont, list);
            DeactivateActCtx(0, cookie);
            add(box, alone.wallMs);
            add(boxCpu, alone.cpuMs);
        }
    }
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    std::printf("%s\n%s\n%s\n%s\npeak %llu\n", floor.c_str(), floorCpu.c_str(), box.c_str(), boxCpu.c_str(),
                static_cast<unsigned long long>(counters.PeakWorkingSetSize));
    std::fflush(stdout);
    return 0;
}

namespace {

// The median of the figures on the line that starts with `key`; -1 if there are none.
double MedianAfter(const std::string& output, const std::string& key) {
    const std::string prefix = key + " ";
    size_t at = 0;
    while (at != std::string::npos && output.compare(at, prefix.size(), prefix) != 0) {
        at = output.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return -1;
    std::vector<double> values;
    const char* p = output.c_str() + at + key.size();
    char* end = nullptr;
    for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
        values.push_back(v);
        p = end;
    }
    return Median(values);
}

}  // namespace

FloorResult MeasureFloor(const std::string& arguments) {
    FloorResult r;
    char self[MAX_PATH];
    if (!GetModuleFileNameA(nullptr, self, sizeof self)) return r;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return r;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string commandLine = "\"" + std::string(self) + "\" \"--tarnix=" + e2e::TarnixExe() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info{};
    const BOOL created =
        CreateProcessA(self, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
    CloseHandle(writeEnd);
    if (!created) {
        CloseHandle(readEnd);
        return r;
    }
    std::string output;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    CloseHandle(readEnd);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    r.plain = {MedianAfter(output, "floor"), MedianAfter(output, "floorcpu")};
    r.box = {MedianAfter(output, "box"), MedianAfter(output, "boxcpu")};
    const double peak = MedianAfter(output, "peak");
    r.peakWorkingSetMb = peak / 1048576.0;
    r.measured = code == 0 && r.plain.wallMs > 0 && peak > 0;
    return r;
}

}  // namespace winbench
