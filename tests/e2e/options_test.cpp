// Tarnix end to end: the window's two options, below a separator in its window menu (opened
// with Alt+Space) and in the popup a right click on the window or Shift+F10 on a button opens,
// switched by keys and by real clicks, both menus showing the state after every change. What a
// menu holds is read inside the program (the inspector): Wine keeps a menu in its process.
#include <gtest/gtest.h>

#include <algorithm>

#include "Driver.h"
#include "WindowReport.h"
#include "OptionsMenu.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

constexpr char kSortLabel[] = "Sort each &drop by name";
constexpr char kFoldersLabel[] = "&List files inside dropped folders";
constexpr UINT kClose = SC_CLOSE;  // the window menu's own last entry

using Open = e2e::OptionsMenuOpener;

class OptionsTest : public e2e::TarnixTest {
protected:
    void SetUp() override {
        TarnixTest::SetUp();
        // Real keys go to the foreground window: made so with a real click on the background.
        ASSERT_TRUE(e2e::ClickToForeground(m_tarnix));
    }

    HWND OpenMenu(Open how, POINT* expectedAt = nullptr) { return e2e::OpenOptionsMenu(m_tarnix, how, expectedAt); }
    std::vector<e2e::MenuItemFacts> Entries(HWND popup) const { return e2e::MenuEntries(m_tarnix, popup); }
    static const e2e::MenuItemFacts* Entry(const std::vector<e2e::MenuItemFacts>& entries, UINT id) {
        return e2e::FindMenuEntry(entries, id);
    }
    bool CloseMenu(HWND popup) const { return e2e::CloseMenu(m_tarnix, popup); }
    bool Chosen(HWND popup) const { return e2e::MenuChoiceTaken(m_tarnix, popup); }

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
    const POINT at = row.control ? e2e::CentreOf(m_tarnix.Control(row.control)) : e2e::WindowCaption(m_tarnix);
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
