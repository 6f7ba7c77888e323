// Loading the inspector into the program and reading its report.
#include "WindowReport.h"

#include <fstream>
#include <sstream>

#include "RemoteMemory.h"
#include "Wait.h"

namespace e2e {

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

HWND Handle(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(std::stoull(text, nullptr, 16)));
}

IconLook Icon(const std::vector<std::string>& f, size_t at) {
    return IconLook{std::stoi(f[at]), std::stoi(f[at + 1]), static_cast<uint32_t>(std::stoul(f[at + 2], nullptr, 16))};
}

std::optional<std::vector<WindowFacts>> Parse(std::istream& in) {
    std::vector<WindowFacts> windows;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 11 && f[0] == "window") {
            WindowFacts window;
            window.hwnd = Handle(f[1]);
            window.dpi = static_cast<unsigned>(std::stoul(f[2]));
            window.bigIcon = Icon(f, 3);
            window.smallIcon = Icon(f, 6);
            window.fontHeight = std::stol(f[9]);
            window.caption = f[10];
            windows.push_back(window);
        } else if (f.size() == 7 && f[0] == "control" && !windows.empty()) {
            ControlFacts control;
            control.hwnd = Handle(f[1]);
            control.id = std::stoi(f[2]);
            control.fontHeight = std::stol(f[3]);
            control.textHeight = std::stoi(f[4]);
            control.className = f[5];
            control.fontFace = f[6];
            windows.back().controls.push_back(control);
        } else if (f.size() == 8 && f[0] == "item" && !windows.empty()) {
            MenuItemFacts item;
            item.id = static_cast<UINT>(std::stoul(f[1]));
            item.separator = f[2].find('s') != std::string::npos;
            item.submenu = f[2].find('p') != std::string::npos;
            item.checked = f[2].find('c') != std::string::npos;
            item.greyed = f[2].find('g') != std::string::npos;
            item.place = RECT{std::stol(f[3]), std::stol(f[4]), std::stol(f[5]), std::stol(f[6])};
            item.label = f[7];
            windows.back().menu.push_back(item);
        } else {
            return std::nullopt;
        }
    }
    return windows;
}

// The inspector is built beside the test programs.
std::wstring InspectorPath() {
    wchar_t self[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"e2e_inspector.dll";
}

}  // namespace

std::optional<std::vector<WindowFacts>> InspectWindows(HANDLE process, DWORD timeoutMs) {
    const std::wstring dll = InspectorPath();
    const std::wstring report = dll + L"." + std::to_wstring(GetProcessId(process)) + L".txt";
    DeleteFileW(report.c_str());

    const size_t bytes = (dll.size() + 1) * sizeof(wchar_t);
    RemoteBlock path(process, bytes);
    if (!path.Write(dll.c_str(), bytes)) return std::nullopt;
    // The system's DLLs sit at the same address in every process of one architecture.
    auto* loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, loadLibrary, path.Address(), 0, nullptr);
    if (!thread) return std::nullopt;
    const bool loaded = WaitForSingleObject(thread, timeoutMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    if (!loaded) {
        path.Leak();
        return std::nullopt;
    }
    if (!WaitUntil([&] { return GetFileAttributesW(report.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   std::chrono::milliseconds(timeoutMs)))
        return std::nullopt;
    std::ifstream in(report.c_str());
    auto windows = Parse(in);
    in.close();
    DeleteFileW(report.c_str());
    return windows;
}

const WindowFacts* FindWindowFacts(const std::vector<WindowFacts>& windows, HWND window) {
    for (const WindowFacts& facts : windows)
        if (facts.hwnd == window) return &facts;
    return nullptr;
}

}  // namespace e2e
