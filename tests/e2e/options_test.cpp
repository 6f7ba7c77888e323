// Tarnix end to end: the window's two options, below a separator in its window menu (opened
// with Alt+Space) and in the popup a right click on the window or Shift+F10 on a button opens,
// switched by keys and by real clicks, both menus showing the state after every change. What a
// menu holds is read inside the program (the inspector): Wine keeps a menu in its process.
#include <gtest/gtest.h>

#include <algorithm>

#include "Driver.h"
#include "Inspect.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

constexpr char kSortLabel[] = "Sort each &drop by name";
constexpr char kFoldersLabel[] = "&List files inside dropped folders";
constexpr UINT kClose = SC_CLOSE;  // the window menu's own last entry

// How a menu with the options is opened.
enum class Open {
    WindowMenuByKeys,      // Alt+Space
    RightClickBackground,  // a real right click on the window outside its controls
    RightClickButton,      // a real right click on "Clear"
    ShiftF10OnButton,      // Shift+F10 with "Clear" focused
};

class OptionsTest : public e2e::TarnixTest {
protected:
    void SetUp() override {
        TarnixTest::SetUp();
        // Real keys go to the foreground window: made so with a real click on the background.
        ASSERT_TRUE(e2e::ClickAt(Background()));
        ASSERT_TRUE(e2e::WaitUntil([&] { return GetForegroundWindow() == m_tarnix.MainWindow(); }));
    }

    // Points of the window outside every control: the client area's bottom-left corner, left
    // of and below the check boxes; and its top-right corner, right of and above the output's
    // frame.
    POINT Background() const { return ClientCorner(false); }
    POINT OtherBackground() const { return ClientCorner(true); }
    POINT ClientCorner(bool topRight) const {
        RECT client{};
        GetClientRect(m_tarnix.MainWindow(), &client);
        POINT at = topRight ? POINT{client.right - 2, 2} : POINT{2, client.bottom - 2};
        ClientToScreen(m_tarnix.MainWindow(), &at);
        return at;
    }

    // The middle of the caption, above the client area.
    POINT Caption() const {
        RECT window{};
        GetWindowRect(m_tarnix.MainWindow(), &window);
        POINT client{0, 0};
        ClientToScreen(m_tarnix.MainWindow(), &client);
        return POINT{(window.left + window.right) / 2, (window.top + client.y) / 2};
    }

    // Opens a menu as `how` says and returns its window once it shows, with where it should
    // stand (its top-left corner; {-1, -1} for anywhere).
    HWND OpenMenu(Open how, POINT* expectedAt = nullptr) {
        POINT at{-1, -1};
        const HWND clear = m_tarnix.Control(IDC_CLEAR);
        switch (how) {
        case Open::WindowMenuByKeys:
            if (!e2e::PressKeys({VK_MENU, VK_SPACE})) return nullptr;
            break;
        case Open::RightClickBackground:
            at = Background();
            if (!e2e::RightClickAt(at)) return nullptr;
            break;
        case Open::RightClickButton:
            at = e2e::CentreOf(clear);
            if (!e2e::RightClickAt(at)) return nullptr;
            break;
        case Open::ShiftF10OnButton: {
            // The dialog manager's way of moving the focus, as Tab does.
            PostMessageA(m_tarnix.MainWindow(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(clear), TRUE);
            if (!m_tarnix.Sync() || e2e::FocusedWindowOf(m_tarnix.MainWindow()) != clear) return nullptr;
            if (!e2e::PressKeys({VK_SHIFT, VK_F10})) return nullptr;
            RECT button{};
            GetWindowRect(clear, &button);
            at = POINT{button.left, button.bottom};
            break;
        }
        }
        if (expectedAt) *expectedAt = at;
        return e2e::WaitForProcessWindow(m_tarnix.Pid(), "#32768");
    }

    // The entries of a menu that shows, as the program holds them.
    std::vector<e2e::MenuItemFacts> Entries(HWND popup) const {
        const auto windows = e2e::InspectWindows(m_tarnix.Process());
        const e2e::WindowFacts* facts = windows ? e2e::FindWindowFacts(*windows, popup) : nullptr;
        return facts ? facts->menu : std::vector<e2e::MenuItemFacts>();
    }

    static const e2e::MenuItemFacts* Entry(const std::vector<e2e::MenuItemFacts>& entries, UINT id) {
        const auto found =
            std::find_if(entries.begin(), entries.end(), [id](const e2e::MenuItemFacts& e) { return e.id == id; });
        return found == entries.end() ? nullptr : &*found;
    }

    // Closes a menu without choosing from it: a real click outside it, on the window's
    // background, ends the menu wholly (after Alt+Space, Escape would leave the caption's
    // menu mode on, and a second one would reach the output box, which closes the window).
    // The click goes to whichever corner the menu does not cover.
    bool CloseMenu(HWND popup) const {
        RECT covered{};
        GetWindowRect(popup, &covered);
        const POINT at = PtInRect(&covered, Background()) ? OtherBackground() : Background();
        return e2e::ClickAt(at) && e2e::WaitUntil([&] { return !IsWindowVisible(popup); });
    }

    // Waits until a choice from the menu has been taken: the menu gone, and the command it
    // posted handled.
    bool Chosen(HWND popup) const {
        return e2e::WaitUntil([&] { return !IsWindowVisible(popup); }) && m_tarnix.Sync();
    }

    // Both menus show the options checked as given: the window menu below a separator, after
    // the system's own entries, and the popup of a right click with the two entries alone.
    void ExpectBothMenusShow(bool sort, bool folders) {
        SCOPED_TRACE(testing::Message() << "sort " << sort << ", folders " << folders);
        HWND windowMenu = OpenMenu(Open::WindowMenuByKeys);
        ASSERT_NE(windowMenu, nullptr) << "Alt+Space opened no window menu";
        const std::vector<e2e::MenuItemFacts> system = Entries(windowMenu);
        ASSERT_TRUE(CloseMenu(windowMenu));
        ASSERT_GE(system.size(), 4u);
        ASSERT_NE(Entry(system, kClose), nullptr) << "not the window menu";
        const e2e::MenuItemFacts* tail = &system[system.size() - 3];
        EXPECT_TRUE(tail[0].separator);
        EXPECT_EQ(tail[1].id, UINT(ID_OPTIONS_SORT_EACH_DROP));
        EXPECT_EQ(tail[1].label, kSortLabel);
        EXPECT_EQ(tail[1].checked, sort);
        EXPECT_EQ(tail[2].id, UINT(ID_OPTIONS_LIST_FOLDER_FILES));
        EXPECT_EQ(tail[2].label, kFoldersLabel);
        EXPECT_EQ(tail[2].checked, folders);

        HWND popup = OpenMenu(Open::RightClickBackground);
        ASSERT_NE(popup, nullptr) << "a right click on the background opened no menu";
        const std::vector<e2e::MenuItemFacts> options = Entries(popup);
        ASSERT_TRUE(CloseMenu(popup));
        ASSERT_EQ(options.size(), 2u);
        EXPECT_EQ(options[0].id, UINT(ID_OPTIONS_SORT_EACH_DROP));
        EXPECT_EQ(options[0].label, kSortLabel);
        EXPECT_EQ(options[0].checked, sort);
        EXPECT_EQ(options[1].id, UINT(ID_OPTIONS_LIST_FOLDER_FILES));
        EXPECT_EQ(options[1].label, kFoldersLabel);
        EXPECT_EQ(options[1].checked, folders);
    }
};

TEST_F(OptionsTest, BothOffAtStartInBothMenus) { ExpectBothMenusShow(false, false); }

// One change after another, each opened and chosen another way; the state carries over.
struct Change {
    const char* label;
    Open open;
    bool byClick;  // a real click on the entry; otherwise its key (the underlined letter)
    UINT id;
    bool sort, folders;  // the state after it
};

const Change kChanges[] = {
    {"sort on: the window menu, its key", Open::WindowMenuByKeys, false, ID_OPTIONS_SORT_EACH_DROP, true, false},
    {"folders on: the window menu, a real click", Open::WindowMenuByKeys, true, ID_OPTIONS_LIST_FOLDER_FILES, true,
     true},
    {"sort off: a right click on the background, a real click", Open::RightClickBackground, true,
     ID_OPTIONS_SORT_EACH_DROP, false, true},
    {"folders off: a right click on a button, its key", Open::RightClickButton, false, ID_OPTIONS_LIST_FOLDER_FILES,
     false, false},
    {"sort on: Shift+F10 on a button, a real click", Open::ShiftF10OnButton, true, ID_OPTIONS_SORT_EACH_DROP, true,
     false},
};

TEST_F(OptionsTest, ChangesShowInBothMenus) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.label);
        POINT expectedAt{-1, -1};
        HWND menu = OpenMenu(change.open, &expectedAt);
        ASSERT_NE(menu, nullptr) << "no menu opened";
        if (expectedAt.x != -1) {
            RECT place{};
            GetWindowRect(menu, &place);
            EXPECT_EQ(place.left, expectedAt.x);
            EXPECT_EQ(place.top, expectedAt.y);
        }
        if (change.byClick) {
            const std::vector<e2e::MenuItemFacts> entries = Entries(menu);
            const e2e::MenuItemFacts* entry = Entry(entries, change.id);
            ASSERT_NE(entry, nullptr);
            const RECT& r = entry->place;
            ASSERT_TRUE(e2e::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        } else {
            ASSERT_TRUE(e2e::PressKeys({change.id == ID_OPTIONS_SORT_EACH_DROP ? WORD('D') : WORD('L')}));
        }
        ASSERT_TRUE(Chosen(menu));
        ExpectBothMenusShow(change.sort, change.folders);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(m_tarnix.IsRunning());
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "");
}

// A right click elsewhere opens another menu: an edit's own, or on the caption the window
// menu (which holds the options too).
struct Elsewhere {
    const char* label;
    int control;  // 0: the caption
    bool windowMenu;
};

class ElsewhereTest : public OptionsTest, public testing::WithParamInterface<Elsewhere> {};

void PrintTo(const Elsewhere& row, std::ostream* out) { *out << row.label; }

TEST_P(ElsewhereTest, RightClickOpensItsOwnMenu) {
    const Elsewhere& row = GetParam();
    const POINT at = row.control ? e2e::CentreOf(m_tarnix.Control(row.control)) : Caption();
    ASSERT_TRUE(e2e::RightClickAt(at));
    HWND menu = e2e::WaitForProcessWindow(m_tarnix.Pid(), "#32768");
    ASSERT_NE(menu, nullptr);
    const std::vector<e2e::MenuItemFacts> entries = Entries(menu);
    ASSERT_TRUE(CloseMenu(menu));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(Entry(entries, kClose) != nullptr, row.windowMenu);
    EXPECT_EQ(Entry(entries, ID_OPTIONS_SORT_EACH_DROP) != nullptr, row.windowMenu);
    EXPECT_TRUE(m_tarnix.IsRunning());
}

const Elsewhere kElsewhere[] = {
    {"TemplateBox", IDC_FORMAT, false},
    {"OutputBox", IDC_OUTPUT, false},
    {"Caption", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Options, ElsewhereTest, testing::ValuesIn(kElsewhere),
                         [](const testing::TestParamInfo<Elsewhere>& info) { return std::string(info.param.label); });

}  // namespace
