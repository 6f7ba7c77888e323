// One measurement of a drop into the native window, for scripts/bench-native-drop.sh,
// scripts/bench-native-listed-drop.sh, bench-native-facts-drop.sh and bench-answer.sh:
//   drop_bench_native drop|sorteddrop|floor|listed|sortedlisted|facts|statdrop|digests N RUNS [LIST]
//   drop_bench_native file FORMAT RUNS PATH
//   drop_bench_native tree N [BYTES]
// "drop": the real dialog (the Qt back end, the real handlers) gets a text/uri-list drop of N
// names; timed from the drop event until the output box has painted the text.
// "floor": a bare QPlainTextEdit set up as the output box (same font and size, no wrapping,
// scroll bars) is given the same text and painted.
// With LIST, the drop lands on a list of LIST lines the box already holds (a drop of LIST
// other names before, untimed), and the floor is the same bare box holding that list, timed
// while it appends the same lines at its end, paints, and the whole output is put on the
// clipboard (as the program puts it there), the list being on the clipboard before, as it is
// in the program.
// With TARNIX_BENCH_TREE naming a folder, the names are those of the files of a tree there,
// N files in folders of 1,000 ("tree" makes it): "drop" and "floor" take those names, and
// "listed" drops the tree's folder alone with "List files inside dropped folders" on
// ("sortedlisted": "Sort each drop by name" too), so that the walk lists the same names.
// "sorteddrop" is "drop" with "Sort each drop by name" on. "facts" drops the names with the template "%[size] %[modified] %f\n"; "statdrop" is its
// floor: the drop with "%f\n", then one status read of each name in a plain loop. "digests"
// drops them with "%[sha256] %f\n" (a tree made with BYTES in each file). "file" drops the one
// file PATH with the template FORMAT (written as typed, "\n" for a line end).
// Each is timed RUNS times in one process, the box brought back between runs (Clear and the
// list's drop, or the list given again: untimed): one run of a millisecond is at the mercy of
// the scheduler, the median of several is not.
// Prints "<median milliseconds> <output bytes> <first run's peak resident bytes above its
// start>". With TARNIX_BENCH_MEMORY=1 in the environment, freed large blocks go straight back
// to the system (see main): for the peak, not the time.
// With TARNIX_BENCH_ANSWER=1, two more figures: the longest the window's thread took, over all
// runs, to answer an event another thread posted to it, and to answer the X server's
// _NET_WM_PING from another client as a window manager sends it (-1 off X). Asked every 2 ms.
// With TARNIX_BENCH_CHECK=1, one more word: "checked" when the box and the clipboard hold the
// drop's lines (the names in order, each "\n"-ended, for the default template only) and a
// drop of one more name with "%c\n" shows the count after them; else what was wrong.
#include <malloc.h>
#include <poll.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "framework/Clipboard.h"
#include "ui/ListerDlg.h"

namespace {

using Clock = std::chrono::steady_clock;

// A /proc/self/status figure in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
    return 0;
}

// Resets the peak to the present size, so that the peak measured is the drop's own. Memory
// the process freed before goes back to the system first: kept, it would be counted in the
// start and then taken again for free, more or less of it by chance of what ran before.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The tree whose files are the names (TARNIX_BENCH_TREE), or empty.
std::string g_tree;

std::string Name(int i) {
    char name[64];
    if (g_tree.empty()) {
        std::snprintf(name, sizeof name, "/home/user/Pictures/holiday/photo%07d.jpg", i);
        return name;
    }
    std::snprintf(name, sizeof name, "/d%04d/photo%07d.jpg", i / 1000, i);
    return g_tree + name;
}

// Makes the tree's n files of `bytes` bytes each (no two alike), unless its last one is
// there already.
int MakeTree(int n, size_t bytes) {
    if (g_tree.empty() || n <= 0) return 2;
    if (std::filesystem::exists(Name(n - 1))) return 0;
    std::vector<uint64_t> content((bytes + 7) / 8);
    uint64_t state = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < n; ++i) {
        if (i % 1000 == 0) std::filesystem::create_directories(std::filesystem::path(Name(i)).parent_path());
        for (uint64_t& word : content) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        std::FILE* file = std::fopen(Name(i).c_str(), "wb");
        if (!file) return 1;
        const bool written = std::fwrite(content.data(), 1, bytes, file) == bytes;
        if (std::fclose(file) != 0 || !written) return 1;
    }
    return 0;
}

// The uri-list of names first .. first + n - 1.
QByteArray UriList(int first, int n) {
    QByteArray list;
    list.reserve(static_cast<qsizetype>(n) * 50);
    for (int i = first; i < first + n; ++i) list += "file://" + QByteArray::fromStdString(Name(i)) + "\r\n";
    return list;
}

// What the default template makes of names first .. first + n - 1.
std::string Lines(int first, int n) {
    std::string text;
    for (int i = first; i < first + n; ++i) text += Name(i) + "\n";
    return text;
}

// The drop's data as a drop from another program brings it: the list's bytes as they came.
// (QMimeData::setData would turn a uri-list into QUrls and data() turn them back, work that
// a drop from a file manager never does.)
class RawUriList : public QMimeData {
public:
    explicit RawUriList(QByteArray list) : m_list(std::move(list)) {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString& mime) const override { return mime == QLatin1String("text/uri-list"); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        return mime == QLatin1String("text/uri-list") ? QVariant(m_list) : QVariant();
    }

private:
    QByteArray m_list;
};

double Elapsed(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool EnvironmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value && *value == '1';
}

// Asks the window's thread something every 2 ms from a thread of its own and keeps the
// longest wait for the answer: the longest time the window would have left a user's click
// or the window manager's question unanswered. Two questions: an event posted to an object
// of the window's thread (any platform), and, on X, the window manager's _NET_WM_PING sent
// through a connection of its own, which the toolkit answers on the window's thread.
class AnswerProbe {
public:
    explicit AnswerProbe(QWidget* window) {
        m_posted = std::thread([this] { AskByPosting(); });
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            m_pinged = std::thread([this, id = static_cast<xcb_window_t>(window->winId())] { AskByPing(id); });
    }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;
    ~AnswerProbe() { Stop(); }

    // Ends the questions; then the figures are final. On the window's thread: a question still
    // waiting is answered here first, as the window would answer it once free again.
    void Stop() {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_finishing = true;
        }
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(5);
        while ((m_postedWaiting || m_pingWaiting) && Clock::now() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_answered.notify_all();
        if (m_posted.joinable()) m_posted.join();
        if (m_pinged.joinable()) m_pinged.join();
    }
    double LongestPostedMs() const { return m_longestPosted; }
    // -1 when not on X or the ping could not be sent.
    double LongestPingMs() const { return m_longestPing; }

private:
    static constexpr auto kPause = std::chrono::milliseconds(2);

    void AskByPosting() {
        std::unique_lock<std::mutex> lock(m_lock);
        for (uint64_t serial = 1; !m_finishing; ++serial) {
            const Clock::time_point asked = Clock::now();
            m_postedWaiting = true;
            // Queued to an object of the window's thread: run there when its loop gets to it.
            QMetaObject::invokeMethod(
                &m_receiver,
                [this, serial] {
                    {
                        const std::lock_guard<std::mutex> answered(m_lock);
                        m_answer = serial;
                    }
                    m_answered.notify_all();
                },
                Qt::QueuedConnection);
            m_answered.wait(lock, [&] { return m_stop || m_answer == serial; });
            m_postedWaiting = false;
            if (m_answer == serial) Note(m_longestPosted, asked, "posted");
            m_answered.wait_for(lock, kPause, [&] { return m_finishing; });
        }
    }

    void AskByPing(xcb_window_t window) {
        xcb_connection_t* x = xcb_connect(nullptr, nullptr);
        if (!x || xcb_connection_has_error(x)) return xcb_disconnect(x);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const auto atom = [x](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
            return value;
        };
        const xcb_atom_t protocols = atom("WM_PROTOCOLS"), ping = atom("_NET_WM_PING");
        // The answer goes to the root window, to the clients that watch it (Qt) or its children
        // (other toolkits).
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x);
        m_longestPing = 0;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        for (uint32_t serial = 1; !Finishing(); ++serial) {
            xcb_client_message_event_t question{};
            question.response_type = XCB_CLIENT_MESSAGE;
            question.format = 32;
            question.window = window;
            question.type = protocols;
            question.data.data32[0] = ping;
            question.data.data32[1] = serial;  // the time stamp, here a serial to match the answer
            question.data.data32[2] = window;
            const Clock::time_point asked = Clock::now();
            m_pingWaiting = true;
            xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&question));
            xcb_flush(x);
            bool answered = false;
            while (!answered && !Stopping()) {
                xcb_generic_event_t* event = xcb_poll_for_event(x);
                if (!event) {
                    if (xcb_connection_has_error(x)) break;
                    poll(&fd, 1, 10);
                    continue;
                }
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    answered =
                        answer->window == root && answer->data.data32[0] == ping && answer->data.data32[1] == serial;
                }
                std::free(event);
            }
            m_pingWaiting = false;
            if (!answered) break;
            Note(m_longestPing, asked, "ping");
            std::this_thread::sleep_for(kPause);
        }
        m_pingWaiting = false;
        xcb_disconnect(x);
    }

    bool Stopping() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_stop;
    }
    bool Finishing() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_finishing;
    }

    // Keeps the longest wait; with TARNIX_BENCH_ANSWER_LOG=1, says when each long one began.
    void Note(std::atomic<double>& longest, Clock::time_point asked, const char* how) {
        const double ms = Elapsed(asked);
        longest = std::max(longest.load(), ms);
        if (ms >= 20 && m_log)
            std::fprintf(stderr, "%s: %.1f ms unanswered from %.1f ms on\n", how, ms,
                         std::chrono::duration<double, std::milli>(asked - m_start).count());
    }

    QObject m_receiver;  // made on the window's thread, so its queued calls run there
    std::mutex m_lock;
    std::condition_variable m_answered;
    bool m_stop = false, m_finishing = false;
    std::atomic<bool> m_postedWaiting{false}, m_pingWaiting{false};
    const bool m_log = EnvironmentSays("TARNIX_BENCH_ANSWER_LOG");
    const Clock::time_point m_start = Clock::now();
    uint64_t m_answer = 0;
    std::atomic<double> m_longestPosted{0}, m_longestPing{-1};
    std::thread m_posted, m_pinged;
};

struct Figures {
    double ms = 0;       // the median time of the runs
    long long peak = 0;  // the first run's peak resident bytes above the start
    // The longest waits for an answer from the window's thread over all runs (AnswerProbe);
    // -1: not asked.
    double postedMs = -1, pingMs = -1;
};

// Times `once` `runs` times, `prepare` before each run, untimed. The peak is the first run's,
// read before anything else is looked at (reading the box back would add copies of its own).
// With TARNIX_BENCH_ANSWER=1, `window`'s thread is asked questions while `once` runs.
Figures Measure(int runs, const std::function<void()>& once, const std::function<void(int run)>& prepare,
                QWidget* window) {
    Figures figures;
    std::vector<double> times;
    const bool probe = EnvironmentSays("TARNIX_BENCH_ANSWER");
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        QApplication::processEvents();
        if (run == 0) ResetPeak();
        const long long base = StatusBytes("VmRSS");
        std::optional<AnswerProbe> answers;
        if (probe) answers.emplace(window);
        const Clock::time_point start = Clock::now();
        once();
        times.push_back(Elapsed(start));
        if (answers) {
            answers->Stop();
            figures.postedMs = std::max(figures.postedMs, answers->LongestPostedMs());
            figures.pingMs = std::max(figures.pingMs, answers->LongestPingMs());
        }
        if (run == 0) figures.peak = StatusBytes("VmHWM") - base;
    }
    std::sort(times.begin(), times.end());
    figures.ms = times[times.size() / 2];
    return figures;
}

void Report(const Figures& figures, qsizetype outputBytes, const std::string& check = {}) {
    std::printf("%.2f %lld %lld", figures.ms, static_cast<long long>(outputBytes), figures.peak);
    if (EnvironmentSays("TARNIX_BENCH_ANSWER")) std::printf(" %.2f %.2f", figures.postedMs, figures.pingMs);
    if (!check.empty()) std::printf(" %s", check.c_str());
    std::printf("\n");
}

void SendDrop(QWidget* window, RawUriList& data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
    // The window handles the drop once the drop event has returned, as a queued call to
    // itself: here at once, so that the time and the answers measured are the drop's own (long
    // work included), and only its own (not the calls the widgets queue for later).
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
}

// What a drop is made of beyond its names.
struct DropSetup {
    DropOptions options;
    const char* format = nullptr;  // typed into the template box first (nullptr: the default)
    bool statLoop = false;         // after the drop, one status read of each name in a plain loop
    std::string file;              // the one file dropped, instead of the tree's or made-up names
};

// The drop's lines as the default template makes them, and the count after them: "checked",
// or what was wrong. Ends with one more drop (a name with "%c\n").
std::string CheckDrop(QWidget* window, const std::string& expected, int count) {
    auto* output = window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
    const QString lines = QString::fromStdString(expected);
    if (output->toPlainText() != lines) return "box-differs";
    if (QGuiApplication::clipboard()->text() != lines) return "clipboard-differs";
    window->findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"))->setText(QStringLiteral("%c\\n"));
    RawUriList one(UriList(0, 1));
    SendDrop(window, one);
    if (output->toPlainText() != lines + QString::number(count + 1) + QLatin1Char('\n')) return "count-differs";
    return "checked";
}

int Drop(int n, int runs, int listLines, const DropSetup& setup = {}) {
    const DropOptions& options = setup.options;
    RawUriList list(UriList(0, listLines));
    // Listed: the tree's folder alone, which the walk turns into the same names.
    QByteArray dropped;
    if (!setup.file.empty())
        dropped = QUrl::fromLocalFile(QString::fromStdString(setup.file)).toEncoded() + "\r\n";
    else if (options.listFolderFiles)
        dropped = QUrl::fromLocalFile(QString::fromStdString(g_tree)).toEncoded() + "\r\n";
    else
        dropped = UriList(listLines, n);
    RawUriList data(dropped);
    std::vector<std::string> names;
    if (setup.statLoop)
        for (int i = listLines; i < listLines + n; ++i) names.push_back(Name(i));
    // The lines are known for the default template over the tree's or made-up names.
    const bool check = EnvironmentSays("TARNIX_BENCH_CHECK") && !setup.format && setup.file.empty();
    CListerDlg dialog;
    dialog.SetDropOptions(options);
    QTimer::singleShot(0, [&] {
        auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
        auto* output = window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        auto* clear = window->findChild<QAbstractButton*>(QStringLiteral("IDC_CLEAR"));
        if (setup.format)
            window->findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"))->setText(QString::fromUtf8(setup.format));
        const Figures figures = Measure(
            runs,
            [&] {
                SendDrop(window, data);
                output->viewport()->repaint();
                struct stat st {};
                for (const std::string& name : names) ::stat(name.c_str(), &st);
            },
            [&](int run) {
                if (run > 0) clear->click();
                if (listLines > 0) {
                    SendDrop(window, list);
                    output->viewport()->repaint();
                }
            },
            window);
        const qsizetype bytes = output->toPlainText().toUtf8().size();
        Report(figures, bytes, check ? CheckDrop(window, Lines(0, listLines + n), listLines + n) : std::string());
        dialog.EndDialog(DialogResult::Cancel);
    });
    dialog.DoModal();
    return 0;
}

int Floor(int n, int runs, int listLines) {
    // The output box as the dialog makes it, in the dialog's font.
    CListerDlg dialog;
    QFont font;
    QSize size;
    QTimer::singleShot(0, [&] {
        auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
        font = window->font();
        size = window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"))->size();
        dialog.EndDialog(DialogResult::Cancel);
    });
    dialog.DoModal();
    const std::string listLinesText = Lines(0, listLines);
    const std::string added = Lines(listLines, n);
    const std::string whole = listLinesText + added;
    const QString list = QString::fromStdString(listLinesText);
    const QString text = QString::fromStdString(listLines > 0 ? added : whole);
    QPlainTextEdit edit;
    edit.setFont(font);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.resize(size);
    edit.show();
    CWnd owner;
    const Figures figures = Measure(
        runs,
        [&] {
            if (listLines == 0) {
                edit.setPlainText(text);
            } else {
                QTextCursor end(edit.document());
                end.movePosition(QTextCursor::End);
                end.insertText(text);
            }
            edit.viewport()->repaint();
            if (listLines > 0) CopyTextToClipboard(owner, whole);
        },
        [&](int run) {
            if (listLines > 0) {
                edit.setPlainText(list);
                edit.viewport()->repaint();
                CopyTextToClipboard(owner, listLinesText);
            } else if (run > 0) {
                edit.clear();
            }
        },
        &edit);
    Report(figures, static_cast<qsizetype>(whole.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // For the memory figures: large blocks go back to the system as soon as they are freed.
    // The allocator's default keeps some in its heap, to be taken again for free, more or less
    // of them by chance of what ran before (the same floor measured 5.6 or 6.3 outputs). Not
    // for the times: mapping every large block afresh would slow both the drop and the floor.
    if (const char* memory = std::getenv("TARNIX_BENCH_MEMORY"); memory && *memory == '1')
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (const char* tree = std::getenv("TARNIX_BENCH_TREE"); tree && *tree) g_tree = tree;
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "tree")
        return MakeTree(std::atoi(argv[2]), argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 0);
    QApplication application(argc, argv);
    if (argc != 4 && argc != 5) return 2;
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    const int runs = std::max(1, std::atoi(argv[3]));
    const int listLines = argc == 5 ? std::max(0, std::atoi(argv[4])) : 0;
    DropSetup setup;
    if (mode == "listed" || mode == "sortedlisted") {
        if (g_tree.empty() || listLines > 0) return 2;
        setup.options = {mode == "sortedlisted", true};
        return Drop(n, runs, 0, setup);
    }
    if (mode == "file") {
        if (argc != 5) return 2;
        setup.format = argv[2];
        setup.file = argv[4];
        return Drop(1, runs, 0, setup);
    }
    if (mode == "sorteddrop") setup.options.sortByName = true;
    if (mode == "facts") setup.format = "%[size] %[modified] %f\\n";
    if (mode == "statdrop") setup.statLoop = true;
    if (mode == "digests") setup.format = "%[sha256] %f\\n";
    if (mode == "floor") return Floor(n, runs, listLines);
    if (mode == "drop" || mode == "sorteddrop") return Drop(n, runs, listLines, setup);
    if (mode == "facts" || mode == "statdrop" || mode == "digests") return Drop(n, runs, 0, setup);
    return 2;
}
