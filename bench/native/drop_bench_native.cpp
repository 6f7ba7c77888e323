// One measurement of a drop into the native window, for scripts/bench-native-drop.sh and
// scripts/bench-native-listed-drop.sh:
//   drop_bench_native drop|sorteddrop|floor|listed|sortedlisted|facts|statdrop|digests N RUNS [LIST]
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
// drops them with "%[sha256] %f\n" (a tree made with BYTES in each file).
// Each is timed RUNS times in one process, the box brought back between runs (Clear and the
// list's drop, or the list given again: untimed): one run of a millisecond is at the mercy of
// the scheduler, the median of several is not.
// Prints "<median milliseconds> <output bytes> <first run's peak resident bytes above its
// start>". With TARNIX_BENCH_MEMORY=1 in the environment, freed large blocks go straight back
// to the system (see main): for the peak, not the time.
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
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

struct Figures {
    double ms = 0;       // the median time of the runs
    long long peak = 0;  // the first run's peak resident bytes above the start
};

// Times `once` `runs` times, `prepare` before each run, untimed. The peak is the first run's,
// read before anything else is looked at (reading the box back would add copies of its own).
Figures Measure(int runs, const std::function<void()>& once, const std::function<void(int run)>& prepare) {
    Figures figures;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        QApplication::processEvents();
        if (run == 0) ResetPeak();
        const long long base = StatusBytes("VmRSS");
        const Clock::time_point start = Clock::now();
        once();
        times.push_back(Elapsed(start));
        if (run == 0) figures.peak = StatusBytes("VmHWM") - base;
    }
    std::sort(times.begin(), times.end());
    figures.ms = times[times.size() / 2];
    return figures;
}

void Report(const Figures& figures, qsizetype outputBytes) {
    std::printf("%.2f %lld %lld\n", figures.ms, static_cast<long long>(outputBytes), figures.peak);
}

void SendDrop(QWidget* window, RawUriList& data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
}

// format: typed into the template box first (nullptr: the default). statLoop: after the
// drop, one status read of each name in a plain loop (the floor of a drop that shows facts).
int Drop(int n, int runs, int listLines, const DropOptions& options = {}, const char* format = nullptr,
         bool statLoop = false) {
    RawUriList list(UriList(0, listLines));
    // Listed: the tree's folder alone, which the walk turns into the same names.
    RawUriList data(options.listFolderFiles ? QUrl::fromLocalFile(QString::fromStdString(g_tree)).toEncoded() + "\r\n"
                                            : UriList(listLines, n));
    std::vector<std::string> names;
    if (statLoop)
        for (int i = listLines; i < listLines + n; ++i) names.push_back(Name(i));
    CListerDlg dialog;
    dialog.SetDropOptions(options);
    QTimer::singleShot(0, [&] {
        auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
        auto* output = window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        auto* clear = window->findChild<QAbstractButton*>(QStringLiteral("IDC_CLEAR"));
        if (format) window->findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"))->setText(QString::fromUtf8(format));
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
            });
        Report(figures, output->toPlainText().toUtf8().size());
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
        });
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
    if (mode == "listed" || mode == "sortedlisted") {
        if (g_tree.empty() || listLines > 0) return 2;
        return Drop(n, runs, 0, {mode == "sortedlisted", true});
    }
    if (mode == "sorteddrop") return Drop(n, runs, listLines, {true, false});
    if (mode == "facts") return Drop(n, runs, 0, {}, "%[size] %[modified] %f\\n");
    if (mode == "statdrop") return Drop(n, runs, 0, {}, nullptr, true);
    if (mode == "digests") return Drop(n, runs, 0, {}, "%[sha256] %f\\n");
    return mode == "drop" ? Drop(n, runs, listLines) : Floor(n, runs, listLines);
}
