// One measurement of a drop into the native window, for scripts/bench-native-drop.sh:
//   drop_bench_native drop|floor N RUNS
// "drop": the real dialog (the Qt back end, the real handlers) gets a text/uri-list drop of N
// names; timed from the drop event until the output box has painted the text.
// "floor": a bare QPlainTextEdit set up as the output box (same font and size, no wrapping,
// scroll bars) is given the same text and painted.
// Each is timed RUNS times in one process, the box emptied between runs (Clear, untimed):
// one run of a millisecond is at the mercy of the scheduler, the median of several is not.
// Prints "<median milliseconds> <output bytes> <first run's peak resident bytes above its
// start>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include "ui/ListerDlg.h"

namespace {

using Clock = std::chrono::steady_clock;

// A /proc/self/status figure in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atoll(line.c_str() + prefix.size()) * 1024;
    return 0;
}

// Resets the peak to the present size, so that the peak measured is the drop's own.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string Name(int i)
{
    char name[64];
    std::snprintf(name, sizeof name, "/home/user/Pictures/holiday/photo%07d.jpg", i);
    return name;
}

QByteArray UriList(int n)
{
    QByteArray list;
    list.reserve(static_cast<qsizetype>(n) * 50);
    for (int i = 0; i < n; ++i)
        list += "file://" + QByteArray::fromStdString(Name(i)) + "\r\n";
    return list;
}

QString Expected(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += Name(i) + "\n";
    return QString::fromStdString(text);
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
    QVariant retrieveData(const QString& mime, QMetaType) const override
    {
        return mime == QLatin1String("text/uri-list") ? QVariant(m_list) : QVariant();
    }

private:
    QByteArray m_list;
};

double Elapsed(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    double ms = 0;          // the median time of the runs
    long long peak = 0;     // the first run's peak resident bytes above the start
};

// Times `once` `runs` times, `reset` between runs, untimed. The peak is the first run's,
// read before anything else is looked at (reading the box back would add copies of its own).
Figures Measure(int runs, const std::function<void()>& once, const std::function<void()>& reset)
{
    Figures figures;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (run > 0)
            reset();
        QApplication::processEvents();
        if (run == 0)
            ResetPeak();
        const long long base = StatusBytes("VmRSS");
        const Clock::time_point start = Clock::now();
        once();
        times.push_back(Elapsed(start));
        if (run == 0)
            figures.peak = StatusBytes("VmHWM") - base;
    }
    std::sort(times.begin(), times.end());
    figures.ms = times[times.size() / 2];
    return figures;
}

void Report(const Figures& figures, qsizetype outputBytes)
{
    std::printf("%.2f %lld %lld\n", figures.ms, static_cast<long long>(outputBytes), figures.peak);
}

int Drop(int n, int runs)
{
    const QByteArray list = UriList(n);
    CListerDlg dialog;
    QTimer::singleShot(0, [&] {
        auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
        auto* output = window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        auto* clear = window->findChild<QAbstractButton*>(QStringLiteral("IDC_CLEAR"));
        RawUriList data(list);
        const Figures figures = Measure(
            runs,
            [&] {
                QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window->windowHandle(), &enter);
                QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window->windowHandle(), &drop);
                output->viewport()->repaint();
            },
            [&] { clear->click(); });
        Report(figures, output->toPlainText().toUtf8().size());
        dialog.EndDialog(DialogResult::Cancel);
    });
    dialog.DoModal();
    return 0;
}

int Floor(int n, int runs)
{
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
    const QString text = Expected(n);
    QPlainTextEdit edit;
    edit.setFont(font);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.resize(size);
    edit.show();
    const Figures figures = Measure(
        runs,
        [&] {
            edit.setPlainText(text);
            edit.viewport()->repaint();
        },
        [&] { edit.clear(); });
    Report(figures, text.toUtf8().size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    const int runs = std::max(1, std::atoi(argv[3]));
    return mode == "drop" ? Drop(n, runs) : Floor(n, runs);
}
