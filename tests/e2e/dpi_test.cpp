// Tarnix end to end at 100, 150 and 200 percent (96, 144 and 192 dpi): the window laid out
// for the screen's DPI with its font at that DPI's size (not a small window stretched), its
// icons at that DPI's sizes, the dialogs it opens at that DPI too, and a move to a monitor of
// another DPI. Wine takes the screen's DPI from the registry's LogPixels when a process
// starts: each row sets it and then starts the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Driver.h"
#include "WindowReport.h"
#include "res/resource.h"

namespace {

// The main dialog as its description gives it (the Windows resources are built from it):
// size in dialog units, font, and every control's place, in tab order.
struct TemplateControl {
    int id;
    int x, y, cx, cy;
};
// clang-format off
#define TX_DIALOG(id, cx, cy, caption, font, points) \
    constexpr int kDialogCx = cx, kDialogCy = cy; \
    constexpr wchar_t kFontFace[] = L"" font; \
    constexpr int kFontPoints = points; \
    const TemplateControl kTemplate[] = {
#define TX_CONTROL(kind, id, text, x, y, cx, cy) {id, x, y, cx, cy},
#define TX_END_DIALOG() };
// clang-format on
#include "res/ListerDialog.def"
#undef TX_DIALOG
#undef TX_CONTROL
#undef TX_END_DIALOG

// Makes the next process Wine starts see the screen at `dpi`.
bool SetScreenDpi(DWORD dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

template <typename Function>
Function UserFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The template's font at `dpi`, as the dialog manager makes it, and the dialog base units it
// gives (the average width of the 52 Latin letters, rounded, and the font's height).
struct FontAtDpi {
    long height = 0;     // lfHeight
    int textHeight = 0;  // tmHeight
    SIZE base{0, 0};
};

// The template names "MS Sans Serif", a bitmap font made for a 96-dpi screen: on a screen of
// another DPI (the program started at `startedAt`), or at another DPI of its window, the
// program draws the dialog in the system's scalable dialog face instead.
const wchar_t* FaceAt(UINT dpi, UINT startedAt) {
    const bool bitmap = lstrcmpiW(kFontFace, L"MS Sans Serif") == 0;
    return bitmap && (dpi != 96 || startedAt != 96) ? L"MS Shell Dlg" : kFontFace;
}

FontAtDpi TemplateFontAt(UINT dpi, UINT startedAt) {
    FontAtDpi at;
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kFontPoints, static_cast<int>(dpi), 72);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, FaceAt(dpi, startedAt), LF_FACESIZE);
    at.height = font.lfHeight;
    HFONT handle = CreateFontIndirectW(&font);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, handle);
    TEXTMETRICW metrics{};
    SIZE letters{};
    GetTextMetricsW(screen, &metrics);
    GetTextExtentPoint32W(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    at.textHeight = metrics.tmHeight;
    at.base = SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(handle);
    return at;
}

RECT InDialogUnits(int x, int y, int cx, int cy, SIZE base) {
    const int left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
    return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

// The window rectangle around a client area of `client`'s size, for the main window's styles
// at `dpi`.
SIZE WindowSizeAround(HWND window, SIZE client, UINT dpi) {
    auto adjust = UserFunction<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.cx, client.cy};
    if (!adjust || !adjust(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi))
        return SIZE{0, 0};
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// How the program's icon file looks at `size` pixels, loaded from Tarnix.exe's resources.
e2e::IconLook IconFileAt(int size) {
    HMODULE exe = LoadLibraryExA(e2e::TarnixExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HICON icon = static_cast<HICON>(LoadImageW(exe, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, 0));
    const e2e::IconLook look = e2e::LookOf(icon);
    if (icon) DestroyIcon(icon);
    if (exe) FreeLibrary(exe);
    return look;
}

RECT ClientRectOf(HWND control, HWND parent) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Everything that follows the DPI in the main window, checked against the dialog manager's
// rule at `dpi`: the controls' font, their places in that font's dialog units, and the icons
// at the DPI's sizes, as the icon file gives them (its own image of that size where it has
// one: 16, 32, 48 and 64 pixels; 24 is scaled from another).
void ExpectLaidOutFor(HWND window, const e2e::WindowFacts& facts, UINT dpi, UINT startedAt) {
    const FontAtDpi font = TemplateFontAt(dpi, startedAt);
    ASSERT_EQ(facts.controls.size(), std::size(kTemplate));
    for (size_t i = 0; i < facts.controls.size(); ++i) {
        const e2e::ControlFacts& control = facts.controls[i];
        const TemplateControl& row = kTemplate[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " (id " << row.id << ")");
        EXPECT_EQ(static_cast<WORD>(control.id), static_cast<WORD>(row.id));
        EXPECT_EQ(control.fontHeight, font.height);
        EXPECT_EQ(control.textHeight, font.textHeight);
        EXPECT_EQ(Describe(ClientRectOf(control.hwnd, window)),
                  Describe(InDialogUnits(row.x, row.y, row.cx, row.cy, font.base)));
    }
    const int big = MulDiv(32, static_cast<int>(dpi), 96), small = MulDiv(16, static_cast<int>(dpi), 96);
    EXPECT_EQ(facts.bigIcon.width, big);
    EXPECT_EQ(facts.bigIcon.height, big);
    EXPECT_EQ(facts.bigIcon.pixels, IconFileAt(big).pixels);
    EXPECT_EQ(facts.smallIcon.width, small);
    EXPECT_EQ(facts.smallIcon.height, small);
    EXPECT_EQ(facts.smallIcon.pixels, IconFileAt(small).pixels);
}

class DpiTest : public testing::Test {
protected:
    // Window places in pixels as the screen has them, whatever DPI a window was made for.
    static void SetUpTestSuite() {
        auto setAwareness = UserFunction<HANDLE(WINAPI*)(HANDLE)>("SetThreadDpiAwarenessContext");
        ASSERT_NE(setAwareness, nullptr);
        const auto perMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));  // ..._PER_MONITOR_AWARE
        ASSERT_NE(setAwareness(perMonitor), nullptr);
    }

    void StartAt(UINT dpi) {
        ASSERT_FALSE(e2e::TarnixExe().empty()) << "run with --tarnix=PROGRAM";
        ASSERT_TRUE(SetScreenDpi(dpi));
        ASSERT_TRUE(m_tarnix.Start(e2e::TarnixExe()));
    }

    e2e::WindowFacts MainWindowFacts() {
        const auto windows = e2e::InspectWindows(m_tarnix.Process());
        if (!windows) {
            ADD_FAILURE() << "the inspector wrote nothing";
            return {};
        }
        const e2e::WindowFacts* facts = e2e::FindWindowFacts(*windows, m_tarnix.MainWindow());
        if (!facts) {
            ADD_FAILURE() << "the inspector did not see the main window";
            return {};
        }
        return *facts;
    }

    e2e::TarnixProcess m_tarnix;
};

class AtDpi : public DpiTest, public testing::WithParamInterface<UINT> {};

TEST_P(AtDpi, WindowFontAndIconsFollowTheScreensDpi) {
    const UINT dpi = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAt(dpi));
    HWND window = m_tarnix.MainWindow();
    const e2e::WindowFacts facts = MainWindowFacts();
    EXPECT_EQ(facts.dpi, dpi);
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOutFor(window, facts, dpi, dpi));

    // The whole window: its client area in dialog units of the font at this DPI, the frame
    // of this DPI around it.
    const SIZE base = TemplateFontAt(dpi, dpi).base;
    const SIZE client{MulDiv(kDialogCx, base.cx, 4), MulDiv(kDialogCy, base.cy, 8)};
    RECT clientRect{}, windowRect{};
    ASSERT_TRUE(GetClientRect(window, &clientRect));
    ASSERT_TRUE(GetWindowRect(window, &windowRect));
    EXPECT_EQ(clientRect.right, client.cx);
    EXPECT_EQ(clientRect.bottom, client.cy);
    const SIZE frame = WindowSizeAround(window, client, dpi);
    EXPECT_EQ(windowRect.right - windowRect.left, frame.cx);
    EXPECT_EQ(windowRect.bottom - windowRect.top, frame.cy);

    // About the DPI's scale of the window at 100 percent (whose size the row for 96 dpi
    // checks): not exactly, since dialog units follow the font's whole-pixel letter widths
    // and height at each size.
    const SIZE base96 = TemplateFontAt(96, 96).base;
    const double scale = dpi / 96.0;
    const double width = double(clientRect.right) / MulDiv(kDialogCx, base96.cx, 4);
    const double height = double(clientRect.bottom) / MulDiv(kDialogCy, base96.cy, 8);
    EXPECT_NEAR(width, scale, 0.05 * scale);
    EXPECT_NEAR(height, scale, 0.05 * scale);
    std::printf("%u dpi: client area %ld x %ld pixels, %.3f x %.3f times the window's at 96 dpi\n", dpi,
                clientRect.right, clientRect.bottom, width, height);
}

INSTANTIATE_TEST_SUITE_P(Percent, AtDpi, testing::Values(96u, 144u, 192u),
                         [](const testing::TestParamInfo<UINT>& info) {
                             return std::to_string(info.param * 100 / 96);
                         });

// The heights of the fonts (lfHeight) of a window's controls, 0 for a control without one.
std::vector<long> FontHeights(const e2e::WindowFacts& window) {
    std::vector<long> heights;
    for (const e2e::ControlFacts& control : window.controls) heights.push_back(control.fontHeight);
    return heights;
}

// The fonts of the system's dialogs that the program opens at `dpi`: Save As, then its own
// message box (a save into a folder that is not there).
std::vector<std::vector<long>> OwnedDialogFontsAt(UINT dpi) {
    std::vector<std::vector<long>> fonts;
    e2e::TarnixProcess tarnix;
    if (!SetScreenDpi(dpi) || !tarnix.Start(e2e::TarnixExe()) || !tarnix.DropFiles({"C:\\a.txt"}) ||
        !tarnix.Click(IDC_SAVE)) {
        ADD_FAILURE() << "no Save As at " << dpi << " dpi";
        return fonts;
    }
    for (const char* caption : {"", "File write failure"}) {
        HWND dialog = tarnix.WaitForOwnedWindow(caption);
        const auto windows = dialog ? e2e::InspectWindows(tarnix.Process()) : std::nullopt;
        const e2e::WindowFacts* facts = windows ? e2e::FindWindowFacts(*windows, dialog) : nullptr;
        if (!facts) {
            ADD_FAILURE() << "no window \"" << caption << "\" inspected at " << dpi << " dpi";
            return fonts;
        }
        fonts.push_back(FontHeights(*facts));
        if (fonts.size() == 1) {
            EXPECT_TRUE(e2e::ChooseFileName(dialog, "C:\\no such folder\\out.txt"));
        }
    }
    return fonts;
}

// The system's dialogs that the program opens (Save As, and a message box of its own) are
// drawn at the screen's DPI too: every font in them as much larger than at 100 percent as
// the DPI is, to the pixel.
TEST_F(DpiTest, OwnedDialogsFollowTheScreensDpi) {
    const std::vector<std::vector<long>> at96 = OwnedDialogFontsAt(96);
    ASSERT_EQ(at96.size(), 2u);
    for (UINT dpi : {144u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const std::vector<std::vector<long>> fonts = OwnedDialogFontsAt(dpi);
        ASSERT_EQ(fonts.size(), at96.size());
        for (size_t window = 0; window < fonts.size(); ++window) {
            ASSERT_EQ(fonts[window].size(), at96[window].size()) << "window " << window;
            for (size_t i = 0; i < fonts[window].size(); ++i)
                EXPECT_NEAR(fonts[window][i], MulDiv(at96[window][i], static_cast<int>(dpi), 96), 1)
                    << "window " << window << ", control " << i;
        }
    }
}

// A move to a monitor of another DPI, as Windows 10 and later tell a per-monitor window of it:
// first asked the size it wants there, then told the new DPI with the rectangle to take.
// (Wine has one DPI for the whole screen and sends neither: the test sends both.)
struct Move {
    UINT from, to;
};

void PrintTo(const Move& move, std::ostream* os) { *os << move.from << " to " << move.to << " dpi"; }

class DpiChange : public DpiTest, public testing::WithParamInterface<Move> {};

TEST_P(DpiChange, WindowTakesTheNewDpisLayoutFontAndIcons) {
    const Move move = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAt(move.from));
    HWND window = m_tarnix.MainWindow();

    SIZE wanted{0, 0};
    LRESULT answered = 0;
    ASSERT_TRUE(e2e::SendWithRemoteData(m_tarnix.Process(), window, 0x02E4 /* WM_GETDPISCALEDSIZE */, move.to, &wanted,
                                        sizeof wanted, &answered));
    EXPECT_TRUE(answered);
    const SIZE base = TemplateFontAt(move.to, move.from).base;
    const SIZE client{MulDiv(kDialogCx, base.cx, 4), MulDiv(kDialogCy, base.cy, 8)};
    const SIZE frame = WindowSizeAround(window, client, move.to);
    EXPECT_EQ(wanted.cx, frame.cx);
    EXPECT_EQ(wanted.cy, frame.cy);

    RECT suggested{40, 30, 40 + wanted.cx, 30 + wanted.cy};
    ASSERT_TRUE(e2e::SendWithRemoteData(m_tarnix.Process(), window, WM_DPICHANGED, MAKEWPARAM(move.to, move.to),
                                        &suggested, sizeof suggested, &answered));
    RECT now{};
    ASSERT_TRUE(GetWindowRect(window, &now));
    EXPECT_EQ(Describe(now), Describe(suggested));
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOutFor(window, MainWindowFacts(), move.to, move.from));
}

INSTANTIATE_TEST_SUITE_P(Moves, DpiChange, testing::Values(Move{96, 192}, Move{192, 96}, Move{96, 144}),
                         [](const testing::TestParamInfo<Move>& info) {
                             return std::to_string(info.param.from) + "To" + std::to_string(info.param.to);
                         });

// The README's picture at 200 percent, beside the manual's at 100 (the window test's), with
// the same names dropped.
TEST_F(DpiTest, ScreenshotAt200Percent) {
    ASSERT_NO_FATAL_FAILURE(StartAt(192));
    ASSERT_TRUE(m_tarnix.DropFiles({"C:\\Users\\ann\\Pictures\\beach.jpg", "C:\\Users\\ann\\Pictures\\sunset.jpg",
                                    "C:\\Users\\ann\\Pictures\\caf\xE9 terrace.jpg"}));
    EXPECT_TRUE(m_tarnix.Screenshot(e2e::ArtifactPath("main-window-192dpi.bmp")));
}

}  // namespace
