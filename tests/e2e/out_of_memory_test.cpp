// Tarnix end to end: a drop whose output would pass the longest string the program can hold
// ends in the "Out of memory." box, and the window goes on working.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "Driver.h"
#include "TarnixTest.h"
#include "res/resource.h"

namespace {

class OutOfMemoryTest : public e2e::TarnixTest {
protected:
    // The program's message box: its caption is the program's name. Returns its text and
    // closes it with OK.
    std::string TakeMessageBox() {
        HWND box = m_tarnix.WaitForOwnedWindow("Tarnix");
        if (box == nullptr) {
            ADD_FAILURE() << "no message box; the program is " << (m_tarnix.IsRunning() ? "running" : "gone");
            return {};
        }
        const std::string text = e2e::MessageBoxText(box);
        EXPECT_TRUE(e2e::ClickDialogButton(box, IDOK));
        EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(box); }));
        return text;
    }

    // Pastes `format` into the template box: a text of megabytes does not pass Wine's
    // cross-process WM_SETTEXT, but the program's own paste takes it from the clipboard.
    void PasteTemplate(const std::string& format) {
        ASSERT_TRUE(e2e::WriteClipboardText(format));
        HWND box = m_tarnix.Control(IDC_FORMAT);
        ASSERT_TRUE(PostMessageW(box, EM_SETSEL, 0, -1));
        ASSERT_TRUE(PostMessageW(box, WM_PASTE, 0, 0));
        ASSERT_TRUE(e2e::WaitUntil([&] {
            DWORD_PTR length = 0;
            return SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 1000, &length) &&
                   length == format.size();
        })) << "the template box did not take the pasted template";
    }
};

// regression: a string past max_size() (std::length_error) ended the program, and a sum of
// lengths past 4 GiB wrapped around to a short one
TEST_F(OutOfMemoryTest, DropsPastTheLongestOutputAreReportedAndTheWindowGoesOn) {
    // The test is built like the program: its strings end where the program's do.
    const size_t longest = std::string().max_size();
    if (sizeof(void*) != 4)
        GTEST_SKIP() << "the 64-bit program's longest string (" << longest << " bytes) is beyond any memory";
    // Each "%999c" expands to 999 bytes, measured before anything is allocated.
    struct Row {
        const char* label;
        size_t pieces;
    };
    const Row rows[] = {
        {"one piece past the longest string (1 GiB)", longest / 999 + 1},
        {"one piece past 4 GiB, where a 32-bit sum wraps", SIZE_MAX / 999 + 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::string format;
        format.reserve(row.pieces * 5);
        for (size_t n = row.pieces; n > 0; --n) format += "%999c";
        ASSERT_TRUE(m_tarnix.SetText(IDC_OUTPUT, "before\r\n"));
        PasteTemplate(format);
        format = std::string();

        // The program answers the drop once its box is closed: sent from a second thread.
        std::thread drop([this] {
            e2e::DeliverDrop(m_tarnix.Process(), m_tarnix.MainWindow(), e2e::MakeDropBlock({"C:\\a.txt"}), 60000);
        });
        EXPECT_EQ(TakeMessageBox(), "Out of memory.");
        drop.join();
        ASSERT_TRUE(m_tarnix.IsRunning());
        ASSERT_TRUE(m_tarnix.Sync());
        EXPECT_TRUE(m_tarnix.OwnedWindows().empty());
        EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "before\r\n");
    }

    // The next drop works as usual; the count kept the failed drops' files.
    ASSERT_TRUE(m_tarnix.SetText(IDC_FORMAT, "%c %n\\r\\n"));
    ASSERT_TRUE(m_tarnix.DropFiles({"C:\\b.txt"}));
    EXPECT_EQ(m_tarnix.Text(IDC_OUTPUT), "before\r\n3 b\r\n");
    EXPECT_EQ(e2e::ReadClipboardText(), "before\r\n3 b\r\n");
}

}  // namespace
