// Tarnix end to end: drops onto a list the output box already holds. The box gets only the new
// lines, yet shows afterwards exactly what it showed when the program gave it the whole output
// again (the same text, selection, first line and horizontal scrolling); the clipboard gets the
// whole output; what the user or another program did to the box before the drop stays; the
// template box is left alone; the box's text limit stays lifted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

constexpr WORD kInsertFileCount = 32780;  // the Insert popup's "File count": "%3c"
constexpr int kListLength = 600;          // names: about 48,000 characters, past the 32,767 of typing

LRESULT Send(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(e2e::kMessageTimeout.count()),
                        &result);
    return static_cast<LRESULT>(result);
}

std::vector<std::string> Names(int first, int count) {
    std::vector<std::string> names;
    char name[128];
    for (int i = first; i < first + count; ++i) {
        std::snprintf(name, sizeof name, "C:\\A rather long folder\\that goes on past the box\\name-%04d.txt", i);
        names.push_back(name);
    }
    return names;
}

// What a template makes of the names: `prefix` (a count of `digits` digits from `count`, or
// nothing) before each full name, CR LF after it.
std::string Lines(const std::vector<std::string>& names, int count = 0, int digits = 0) {
    std::string lines;
    char number[16];
    for (const std::string& name : names) {
        if (digits > 0) {
            std::snprintf(number, sizeof number, "%0*d", digits, ++count);
            lines += number;
        }
        lines += name + "\r\n";
    }
    return lines;
}

// What the box shows: its selection, its first visible line, and where its first and last
// characters are (which tells how far it is scrolled, down and across).
struct View {
    DWORD selStart = 0, selEnd = 0;
    LRESULT firstLine = 0;
    LRESULT firstChar = 0, lastChar = 0;  // EM_POSFROMCHAR: x and y in the client area
    bool operator==(const View& o) const {
        return selStart == o.selStart && selEnd == o.selEnd && firstLine == o.firstLine && firstChar == o.firstChar &&
               lastChar == o.lastChar;
    }
};

void PrintTo(const View& v, std::ostream* os) {
    *os << "selection " << v.selStart << "-" << v.selEnd << ", first line " << v.firstLine << ", first character at ("
        << static_cast<short>(LOWORD(v.firstChar)) << "," << static_cast<short>(HIWORD(v.firstChar)) << "), last at ("
        << static_cast<short>(LOWORD(v.lastChar)) << "," << static_cast<short>(HIWORD(v.lastChar)) << ")";
}

class DropOntoListTest : public e2e::TarnixTest {
public:
    HWND Box() const { return m_tarnix.Control(IDC_OUTPUT); }

protected:
    View ViewOf() const {
        View v;
        Send(Box(), EM_GETSEL, reinterpret_cast<WPARAM>(&v.selStart), reinterpret_cast<LPARAM>(&v.selEnd));
        v.firstLine = Send(Box(), EM_GETFIRSTVISIBLELINE);
        v.firstChar = Send(Box(), EM_POSFROMCHAR, 0);
        v.lastChar = Send(Box(), EM_POSFROMCHAR, static_cast<WPARAM>(Send(Box(), WM_GETTEXTLENGTH) - 1));
        return v;
    }

    // The view the program left, against the one the same box shows once it is given its whole
    // text again, as the program did on every drop before it appended.
    void ExpectShownAsAWholeWrite() {
        const View appended = ViewOf();
        EXPECT_EQ(appended.selStart, 0u);
        EXPECT_EQ(appended.selEnd, 0u);
        EXPECT_EQ(appended.firstLine, 0);
        const std::optional<std::wstring> text = m_tarnix.TextWide(IDC_OUTPUT);
        ASSERT_TRUE(text);
        ASSERT_TRUE(m_tarnix.SetTextWide(IDC_OUTPUT, *text));
        EXPECT_EQ(appended, ViewOf());
    }

public:
    // Types `text` at the end of the output box; "\n" in it is the Enter key.
    void TypeAtEnd(const std::string& text) {
        const DWORD end = static_cast<DWORD>(Send(Box(), WM_GETTEXTLENGTH));
        ASSERT_TRUE(m_tarnix.Select(IDC_OUTPUT, end, end));
        for (char c : text)
            ASSERT_TRUE(c == '\n' ? m_tarnix.PostKey(IDC_OUTPUT, VK_RETURN) : e2e::PostChars(Box(), {c}));
        // Typing sets the output box's modify flag, which Sync's default marker uses.
        ASSERT_TRUE(m_tarnix.Sync(IDC_FORMAT));
    }
};

// What is done to the list before the drop onto it, and the list it leaves.
struct OntoCase {
    const char* name;
    std::function<void(DropOntoListTest&, e2e::TarnixProcess&)> before;
    std::function<std::string(const std::string& list)> listAfter;
    int countDigits = 0;  // the template the drop finds: 0 "%f\r\n", 3 "%3c%f\r\n"
};

void PrintTo(const OntoCase& row, std::ostream* os) { *os << row.name; }

std::string Unchanged(const std::string& list) { return list; }

const OntoCase kOntoCases[] = {
    {"ListOfDrops", [](DropOntoListTest&, e2e::TarnixProcess&) {}, Unchanged},
    {"CaretMovedTextSelectedScrolled",
     [](DropOntoListTest& t, e2e::TarnixProcess& p) {
         ASSERT_TRUE(p.Select(IDC_OUTPUT, 20000, 20010));
         Send(t.Box(), EM_SCROLLCARET);
         Send(t.Box(), EM_LINESCROLL, 20, 30);
         ASSERT_NE(Send(t.Box(), EM_GETFIRSTVISIBLELINE), 0);
     },
     Unchanged},
    {"LinesTypedByHandAtTheEnd", [](DropOntoListTest& t, e2e::TarnixProcess&) { t.TypeAtEnd("-- by hand --\n"); },
     [](const std::string& list) { return list + "-- by hand --\r\n"; }},
    {"LineChangedByHandInTheMiddle",
     [](DropOntoListTest& t, e2e::TarnixProcess& p) {
         const DWORD start = static_cast<DWORD>(Send(t.Box(), EM_LINEINDEX, 300));
         const DWORD length = static_cast<DWORD>(Send(t.Box(), EM_LINELENGTH, start));
         ASSERT_TRUE(p.Select(IDC_OUTPUT, start, start + length));
         ASSERT_TRUE(e2e::PostChars(t.Box(), "typed"));
         ASSERT_TRUE(p.Sync(IDC_FORMAT));
     },
     [](const std::string&) { return Lines(Names(0, 300)) + "typed\r\n" + Lines(Names(301, kListLength - 301)); }},
    {"FirstLineCutByHand",
     [](DropOntoListTest& t, e2e::TarnixProcess& p) {
         ASSERT_TRUE(p.Select(IDC_OUTPUT, 0, static_cast<DWORD>(Send(t.Box(), EM_LINEINDEX, 1))));
         ASSERT_TRUE(PostMessageW(t.Box(), WM_CUT, 0, 0));
         ASSERT_TRUE(p.Sync(IDC_FORMAT));
     },
     [](const std::string&) { return Lines(Names(1, kListLength - 1)); }},
    {"PastedFromTheClipboardAtTheEnd",
     [](DropOntoListTest& t, e2e::TarnixProcess& p) {
         ASSERT_TRUE(e2e::WriteClipboardText("pasted\r\n"));
         const DWORD end = static_cast<DWORD>(Send(t.Box(), WM_GETTEXTLENGTH));
         ASSERT_TRUE(p.Select(IDC_OUTPUT, end, end));
         ASSERT_TRUE(PostMessageW(t.Box(), WM_PASTE, 0, 0));
         ASSERT_TRUE(p.Sync(IDC_FORMAT));
     },
     [](const std::string& list) { return list + "pasted\r\n"; }},
    // A multi-line edit does not tell its dialog of a whole new text (no EN_CHANGE): one of the
    // same length, set by another program, must still be read.
    {"SameLengthTextSetByAnotherProgram",
     [](DropOntoListTest&, e2e::TarnixProcess& p) {
         std::string other = Lines(Names(0, kListLength));
         for (char& c : other)
             if (c == 'n') c = 'N';
         ASSERT_TRUE(p.SetText(IDC_OUTPUT, other));
     },
     [](const std::string& list) {
         std::string other = list;
         for (char& c : other)
             if (c == 'n') c = 'N';
         return other;
     }},
    {"ClearThenTheDrop",
     [](DropOntoListTest&, e2e::TarnixProcess& p) {
         ASSERT_TRUE(p.Click(IDC_CLEAR));
         ASSERT_TRUE(p.Sync());
     },
     [](const std::string&) { return std::string(); }},
    {"InsertThenTheDrop",
     [](DropOntoListTest&, e2e::TarnixProcess& p) {
         ASSERT_TRUE(p.Select(IDC_FORMAT, 0, 0));
         ASSERT_TRUE(PostMessageW(p.MainWindow(), WM_COMMAND, kInsertFileCount, 0));  // as the popup sends it
         ASSERT_TRUE(p.Sync());
         ASSERT_EQ(p.Text(IDC_FORMAT), "%3c%f\\r\\n");
     },
     Unchanged, 3},
};

class DropOntoListCaseTest : public DropOntoListTest, public testing::WithParamInterface<OntoCase> {};

TEST_P(DropOntoListCaseTest, AddsTheNewLinesAndShowsTheBoxAsBefore) {
    const OntoCase& row = GetParam();
    const std::string list = Lines(Names(0, kListLength));
    ASSERT_TRUE(m_tarnix.DropFiles(Names(0, kListLength)));
    // The first drop too went in by the edit's append, past the edit's limit for typing.
    ASSERT_EQ(m_tarnix.Text(IDC_OUTPUT), list);
    const LRESULT limit = Send(Box(), EM_GETLIMITTEXT);
    ASSERT_NO_FATAL_FAILURE(row.before(*this, m_tarnix));
    const std::string before = row.listAfter(list);
    ASSERT_EQ(m_tarnix.Text(IDC_OUTPUT), before);
    const std::optional<std::pair<DWORD, DWORD>> templateSelection = m_tarnix.Selection(IDC_FORMAT);

    const std::vector<std::string> two = Names(kListLength, 2);
    ASSERT_TRUE(m_tarnix.DropFiles(two));
    const int count = row.listAfter(list).empty() ? 0 : kListLength;
    const std::string expected = before + Lines(two, count, row.countDigits);
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
    EXPECT_EQ(m_tarnix.Selection(IDC_FORMAT), templateSelection) << "the template box was written";
    EXPECT_EQ(Send(Box(), EM_GETLIMITTEXT), limit);
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsAWholeWrite());
}

INSTANTIATE_TEST_SUITE_P(Drop, DropOntoListCaseTest, testing::ValuesIn(kOntoCases),
                         [](const testing::TestParamInfo<OntoCase>& info) { return std::string(info.param.name); });

// Drop after drop, each onto the last: every one adds its lines and leaves the box as a
// whole-text write would, and nothing can be undone (a whole-text write empties the undo).
TEST_F(DropOntoListTest, DropAfterDropKeepsTheWholeList) {
    std::string expected;
    for (int drop = 0; drop < 5; ++drop) {
        const std::vector<std::string> names = Names(drop * 200, 200);
        ASSERT_TRUE(m_tarnix.DropFiles(names));
        expected += Lines(names);
        ASSERT_EQ(m_tarnix.Text(IDC_OUTPUT), expected);
        EXPECT_EQ(e2e::ReadClipboardText(), expected);
        EXPECT_EQ(Send(Box(), EM_CANUNDO), 0);
        EXPECT_EQ(Send(Box(), EM_GETMODIFY), 0);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsAWholeWrite());
}

// A drop of many lines: the box takes them a piece at a time and the window answers in between
// (a question sent meanwhile finds the box part filled). A drop sent meanwhile waits for it, and
// its line comes after them all, counted on.
TEST_F(DropOntoListTest, LongDropAnswersAndTakesADropMadeMeanwhileAfter) {
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c%f\\r\\n"));
    const std::vector<std::string> many = Names(0, 40000), after = Names(40000, 1);
    const std::string expected = Lines(many, 0, 1) + Lines(after, 40000, 1);
    const LRESULT manyLength = static_cast<LRESULT>(Lines(many, 0, 1).size());
    ASSERT_TRUE(m_tarnix.PostDropFiles(many));
    bool partFilled = false;
    for (const auto start = std::chrono::steady_clock::now();
         !partFilled && std::chrono::steady_clock::now() - start < std::chrono::seconds(60);) {
        const LRESULT length = Send(Box(), WM_GETTEXTLENGTH);
        if (length >= manyLength) break;
        partFilled = length > 0;
    }
    EXPECT_TRUE(partFilled) << "the window did not answer while its box took the lines";
    ASSERT_TRUE(m_tarnix.DropFiles(after));
    ASSERT_TRUE(m_tarnix.WaitForText(IDC_OUTPUT, expected, std::chrono::seconds(60)));
    EXPECT_EQ(e2e::ReadClipboardText(), expected);
}

}  // namespace
