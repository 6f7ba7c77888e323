// Long work through the whole Qt back end, on the real widgets (offscreen platform): a test
// dialog of the layer's own runs work from a real click and goes on handling events; the
// progress window comes after half a second with the text the dialog describes; Cancel by a
// click and Escape by real keys; drops queued, or refused, or input dropped as the mode says;
// closing during the work; an exception in the work reported as the handlers' guard does.
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/Dialog.h"
#include "framework/DropFiles.h"
#include "framework/LongWork.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace {

// The test's own dialog, registered with the layer as a program registers its own: a
// multi-line box, a one-line box, two buttons and a check box.
enum : int {
    IDD_WORK = 400,
    IDC_OUTPUT = 4001,
    IDC_FORMAT = 4002,
    IDC_RUN = 4003,
    IDC_CLEAR = 4004,
    IDC_UNIX_SLASHES = 4005,
};

const DialogTemplate kWorkDialog{
    IDD_WORK,
    "IDD_WORK",
    238,
    138,
    "Long work",
    "MS Sans Serif",
    8,
    {
        {ControlKind::MULTI_EDIT, IDC_OUTPUT, "IDC_OUTPUT", "", 13, 18, 212, 38},
        {ControlKind::EDIT, IDC_FORMAT, "IDC_FORMAT", "", 13, 73, 151, 14},
        {ControlKind::BUTTON, IDC_RUN, "IDC_RUN", "Run...", 142, 96, 32, 14},
        {ControlKind::BUTTON, IDC_CLEAR, "IDC_CLEAR", "Clear", 179, 96, 52, 14},
        {ControlKind::CHECK, IDC_UNIX_SLASHES, "IDC_UNIX_SLASHES", "Slashes", 7, 121, 60, 10},
    }};

CWinApp g_app;

using namespace std::chrono_literals;

// The test dialog: a click on its button runs what the test set, a drop logs its names and
// runs what the test set for it; the log says what ran, in order.
class WorkDialog : public CDialog {
public:
    WorkDialog() : CDialog(IDD_WORK) {}

    std::function<void()> onClick;
    std::function<void(const std::string&)> onDrop;
    std::vector<std::string> log;
    bool ended = false;

protected:
    void OnCancel() override {
        log.push_back("closed");
        ended = true;
        CDialog::OnCancel();
    }
    void OnDropFiles(CDropFiles& drop) {
        std::string names;
        drop.ForEachName([&](std::string_view name) { names += (names.empty() ? "" : " ") + std::string(name); });
        log.push_back("drop " + names);
        if (onDrop) onDrop(names);
    }
    void OnClick() {
        log.push_back("click");
        if (onClick) onClick();
    }
    void OnOther() { log.push_back("other"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WorkDialog, CDialog)
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_RUN, OnClick)
ON_BN_CLICKED(IDC_CLEAR, OnOther)
ON_BN_CLICKED(IDC_UNIX_SLASHES, OnOther)
END_MESSAGE_MAP()

// Runs `body` inside the dialog's modal loop, as the application's main window; the dialog
// ends afterwards unless the body ended it. Returns how DoModal ended.
DialogResult WithWorkDialog(WorkDialog& dialog, const std::function<void(QWidget*)>& body) {
    AfxGetApp()->m_pMainWnd = &dialog;
    QTimer::singleShot(0, [&] {
        body(static_cast<QWidget*>(dialog.GetSafeHwnd()));
        if (!dialog.ended) dialog.EndDialog(DialogResult::Ok);
    });
    const DialogResult result = dialog.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    return result;
}

template <class T>
T* Control(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

void ClickRun(QWidget* window) { QTest::mouseClick(Control<QPushButton>(window, "IDC_RUN"), Qt::LeftButton); }

// A real drop of a text/uri-list on the window, as the platform delivers a drag: whether the
// window took it (the drag accepted on entering, and the drop).
bool Drop(QWidget* window, const QByteArray& uriList) {
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList);
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
    // The window handles the drop once the drop event has returned: here, at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return enter.isAccepted() && drop.isAccepted();
}

// Work that runs until it is cancelled or `done` is set (or a long limit passes), a step each
// 5 ms: a file of 10 bytes done per step, of 100.
std::function<void(CLongWork&)> Steps(const std::atomic<bool>& done) {
    return [&done](CLongWork& work) {
        work.AddTotal(100, 1000);
        const auto limit = std::chrono::steady_clock::now() + 20s;
        for (int i = 0; !work.IsCancelled() && !done && std::chrono::steady_clock::now() < limit; ++i) {
            work.SetCurrentName("/data/file-" + std::to_string(i));
            std::this_thread::sleep_for(5ms);
            if (i < 100) work.AddDone(1, 10);
        }
    };
}

ProgressText Describe(const CLongWork& work) {
    const WorkCounts counts = work.Counts();
    return {
        std::to_string(counts.filesDone) + " of " + std::to_string(counts.filesTotal) + " files\n" + work.CurrentName(),
        static_cast<int>(counts.filesDone * 1000 / counts.filesTotal)};
}

QProgressDialog* ProgressOf(QWidget* window) { return window->findChild<QProgressDialog*>(); }

// Calls `answer` once `find` gives a visible widget (checked every 10 ms).
template <class T>
void WhenShown(const std::function<T*()>& find, const std::function<void(T*)>& answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, answer] {
        if (T* widget = find(); widget && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(widget);
        }
    });
    timer->start();
}

// Every push button and check box of the window, and whether each is enabled.
std::vector<bool> ButtonsEnabled(QWidget* window) {
    std::vector<bool> enabled;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) enabled.push_back(button->isEnabled());
    return enabled;
}

class LongWorkDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources({&kWorkDialog}, {}); }

    // The window's thread handles its events while the work runs: the work ends only once a
    // timer of the window's thread has fired and the window has painted again; the buttons are
    // disabled and the edits read-only meanwhile, and all are back afterwards, with the focus
    // on the button clicked.
    void windowHandlesEventsWhileWorkRuns() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WorkEnd end = WorkEnd::Cancelled;
        std::vector<bool> during;
        bool readOnlyDuring = false;
        WithWorkDialog(dialog, [&](QWidget* window) {
            auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
            QPlainTextEdit* output = Control<QPlainTextEdit>(window, "IDC_OUTPUT");
            int paints = 0;
            struct PaintCounter : QObject {
                int* count;
                bool eventFilter(QObject*, QEvent* event) override {
                    *count += event->type() == QEvent::Paint;
                    return false;
                }
            } counter;
            counter.count = &paints;
            output->viewport()->installEventFilter(&counter);
            dialog.onClick = [&] {
                QTimer::singleShot(100, window, [&] {
                    during = ButtonsEnabled(window);
                    readOnlyDuring = format->isReadOnly() && output->isReadOnly();
                    const int before = paints;
                    output->viewport()->update();
                    auto* poll = new QTimer(window);
                    QObject::connect(poll, &QTimer::timeout, [&, poll, before] {
                        if (paints > before) {
                            done = true;
                            poll->deleteLater();
                        }
                    });
                    poll->start(5);
                });
                end = RunLongWork(dialog, "Working", Steps(done), Describe);
                dialog.log.push_back(done ? "finished by the window" : "not finished");
            };
            ClickRun(window);
            QCOMPARE(ButtonsEnabled(window), std::vector<bool>(during.size(), true));
            QVERIFY(!format->isReadOnly());
            QVERIFY(!output->isReadOnly());
            QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window, "IDC_RUN"));
        });
        QCOMPARE(end, WorkEnd::Finished);
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "finished by the window"}));
        QVERIFY(!during.empty());
        QCOMPARE(during, std::vector<bool>(during.size(), false));
        QVERIFY(readOnlyDuring);
    }

    // Work that ends within a few milliseconds leaves the window as it was: no button is
    // disabled even for a moment.
    void shortWorkLeavesTheWindowAlone() {
        WorkDialog dialog;
        int changes = 0;
        WithWorkDialog(dialog, [&](QWidget* window) {
            struct EnabledWatch : QObject {
                int* count;
                bool eventFilter(QObject*, QEvent* event) override {
                    *count += event->type() == QEvent::EnabledChange;
                    return false;
                }
            } watch;
            watch.count = &changes;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) button->installEventFilter(&watch);
            dialog.onClick = [&] {
                QCOMPARE(RunLongWork(
                             dialog, "Working", [](CLongWork&) {}, Describe),
                         WorkEnd::Finished);
            };
            ClickRun(window);
        });
        QCOMPARE(changes, 0);
    }

    // Past half a second (not before) the progress window shows what the dialog describes,
    // owned by the main window and not modal (the main window still takes a drop, which waits
    // its turn), in the desktop's font rather than the dialog's; a real click on Cancel ends
    // the work as Cancelled, and the drop is handled after the handler returned.
    void progressWindowAfterHalfASecondAndCancelByClick() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WorkEnd end = WorkEnd::Finished;
        qint64 shownAfter = 0;
        QString label, title;
        int value = -1;
        bool owned = false, modal = true, sameFontAsDialog = true, dropTaken = false;
        WithWorkDialog(dialog, [&](QWidget* window) {
            QElapsedTimer clock;
            dialog.onClick = [&] {
                WhenShown<QProgressDialog>([window] { return ProgressOf(window); },
                                           [&](QProgressDialog* progress) {
                                               shownAfter = clock.elapsed();
                                               title = progress->windowTitle();
                                               owned = progress->parentWidget() == window && progress->isWindow();
                                               modal = progress->windowModality() != Qt::NonModal;
                                               sameFontAsDialog = progress->font() == window->font();
                                               dropTaken = Drop(window, "file:///while/working\r\n");
                                               // A few updates later, the text and the bar.
                                               QTimer::singleShot(300, progress, [&, progress] {
                                                   label = progress->findChild<QLabel*>()->text();
                                                   value = progress->findChild<QProgressBar*>()->value();
                                                   QTest::mouseClick(progress->findChild<QPushButton*>(),
                                                                     Qt::LeftButton);
                                               });
                                           });
                clock.start();
                end = RunLongWork(dialog, "Reading files", Steps(done), Describe);
                dialog.log.push_back("returned");
            };
            ClickRun(window);
            QCOMPARE(ProgressOf(window), nullptr);
        });
        QCOMPARE(end, WorkEnd::Cancelled);
        QVERIFY2(shownAfter >= 500, qPrintable(QString::number(shownAfter)));
        QCOMPARE(title, QStringLiteral("Reading files"));
        QVERIFY(owned);
        QVERIFY(!modal);
        QVERIFY(!sameFontAsDialog);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ of 100 files\n/data/file-\\d+$")).match(label).hasMatch(),
                 qPrintable(label));
        QVERIFY2(value > 0 && value <= 1000, qPrintable(QString::number(value)));
        QVERIFY(dropTaken);
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "returned", "drop /while/working"}));
    }

    // Without a description there is no progress window at all.
    void noDescriptionNoProgressWindow() {
        WorkDialog dialog;
        bool seen = false;
        WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] { seen = seen || ProgressOf(window); });
                poll.start(10);
                const auto work = [](CLongWork&) { std::this_thread::sleep_for(900ms); };
                QCOMPARE(RunLongWork(dialog, "Working", work), WorkEnd::Finished);
            };
            ClickRun(window);
        });
        QVERIFY(!seen);
    }

    // Escape cancels the work wherever it is pressed (real key events): in the progress
    // window, and before it shows in the multi-line box and in the template box. It does not
    // close the window.
    void escapeCancels_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("progress window") << QString();
        QTest::newRow("output box") << QStringLiteral("IDC_OUTPUT");
        QTest::newRow("template box") << QStringLiteral("IDC_FORMAT");
    }
    void escapeCancels() {
        QFETCH(QString, where);
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WorkEnd end = WorkEnd::Finished;
        const DialogResult result = WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                if (where.isEmpty()) {
                    WhenShown<QProgressDialog>([window] { return ProgressOf(window); },
                                               [](QProgressDialog* progress) {
                                                   QVERIFY(QTest::qWaitForWindowActive(progress));
                                                   QTest::keyClick(progress, Qt::Key_Escape);
                                               });
                } else {
                    QTimer::singleShot(100, window, [&] {
                        QWidget* box = window->findChild<QWidget*>(where);
                        box->setFocus();
                        QTest::keyClick(box, Qt::Key_Escape);
                    });
                }
                end = RunLongWork(dialog, "Working", Steps(done), Describe);
                dialog.log.push_back("returned");
            };
            ClickRun(window);
            QVERIFY(window->isVisible());
        });
        QCOMPARE(end, WorkEnd::Cancelled);
        QCOMPARE(result, DialogResult::Ok);  // ended by the test, not by Escape
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "returned"}));
    }

    // Drops made while a handler runs long work wait their turn, each in order, also those
    // made while a queued drop's own handler runs long work.
    void dropsWaitTheirTurnInOrder() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                QTimer::singleShot(50, window, [&] {
                    QVERIFY(Drop(window, "file:///a\r\nfile:///a%202\r\n"));
                    QVERIFY(Drop(window, "file:///b\r\n"));
                    done = true;
                });
                RunLongWork(dialog, "Working", Steps(done), Describe);
                dialog.log.push_back("click returned");
            };
            dialog.onDrop = [&](const std::string& names) {
                if (names != "/a /a 2") return;
                std::atomic<bool> dropDone{false};
                QTimer::singleShot(50, window, [&] {
                    QVERIFY(Drop(window, "file:///c\r\n"));
                    dropDone = true;
                });
                RunLongWork(dialog, "Working", Steps(dropDone), Describe);
                dialog.log.push_back("drop returned");
            };
            ClickRun(window);
        });
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "click returned", "drop /a /a 2", "drop returned",
                                                       "drop /b", "drop /c"}));
    }

    // RefuseDrops: the window takes no drop while the work runs (the drag is not accepted,
    // nothing is handled later), and takes them again afterwards.
    void refusedDrops() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        bool taken = true, acceptsDuring = true;
        WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                QTimer::singleShot(50, window, [&] {
                    acceptsDuring = window->acceptDrops();
                    taken = Drop(window, "file:///refused\r\n");
                    done = true;
                });
                QCOMPARE(RunLongWork(dialog, "Working", Steps(done), Describe, LongWorkMode::RefuseDrops),
                         WorkEnd::Finished);
            };
            ClickRun(window);
            QVERIFY(window->acceptDrops());
            QVERIFY(Drop(window, "file:///after\r\n"));
        });
        QVERIFY(!acceptsDuring);
        QVERIFY(!taken);
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "drop /after"}));
    }

    // DiscardInput: clicks and keys made at the window meanwhile are dropped, not handled
    // afterwards; Escape does not cancel; closing is refused; drops are refused; the buttons
    // keep their look; the window still paints.
    void discardedInput() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WorkEnd end = WorkEnd::Cancelled;
        std::vector<bool> during;
        bool taken = true, visibleAfterClose = false;
        QString typed;
        WithWorkDialog(dialog, [&](QWidget* window) {
            auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
            dialog.onClick = [&] {
                QTimer::singleShot(50, window, [&] {
                    during = ButtonsEnabled(window);
                    QTest::mouseClick(Control<QPushButton>(window, "IDC_CLEAR"), Qt::LeftButton);
                    QTest::mouseClick(Control<QAbstractButton>(window, "IDC_UNIX_SLASHES"), Qt::LeftButton);
                    QTest::keyClicks(format, QStringLiteral("typed"));
                    QTest::keyClick(format, Qt::Key_Escape);
                    taken = Drop(window, "file:///refused\r\n");
                    window->close();
                    visibleAfterClose = window->isVisible();
                    done = true;
                });
                end = RunLongWork(dialog, "Waiting", Steps(done), {}, LongWorkMode::DiscardInput);
            };
            ClickRun(window);
            typed = format->text();
        });
        QCOMPARE(end, WorkEnd::Finished);
        QVERIFY(!during.empty());
        QCOMPARE(during, std::vector<bool>(during.size(), true));
        QVERIFY(!taken);
        QVERIFY(visibleAfterClose);
        QCOMPARE(typed, QString());
        QCOMPARE(dialog.log, (std::vector<std::string>{"click"}));
    }

    // Closing the window during the work cancels the work and then closes the window, once the
    // handler has returned; a drop that waited is not handled.
    void closingDuringWorkCancelsAndCloses() {
        WorkDialog dialog;
        std::atomic<bool> done{false};
        WorkEnd end = WorkEnd::Finished;
        const DialogResult result = WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                QTimer::singleShot(50, window, [&] {
                    QVERIFY(Drop(window, "file:///waiting\r\n"));
                    window->close();
                });
                end = RunLongWork(dialog, "Working", Steps(done), Describe);
                dialog.log.push_back("returned");
            };
            ClickRun(window);
        });
        QCOMPARE(end, WorkEnd::Cancelled);
        QCOMPARE(result, DialogResult::Cancel);
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "returned", "closed"}));
    }

    // An exception in the work (or in its description) ends the handler on the window's
    // thread: the guard's "Out of memory." shows, and the window goes on.
    void exceptionIsReportedOnTheWindowsThread_data() {
        QTest::addColumn<bool>("inDescribe");
        QTest::newRow("work") << false;
        QTest::newRow("describe") << true;
    }
    void exceptionIsReportedOnTheWindowsThread() {
        QFETCH(bool, inDescribe);
        WorkDialog dialog;
        QString shown;
        std::thread::id workThread, windowThread = std::this_thread::get_id();
        WithWorkDialog(dialog, [&](QWidget* window) {
            dialog.onClick = [&] {
                AnswerBox(shown);
                std::atomic<bool> done{false};
                const auto work = [&](CLongWork& progress) {
                    workThread = std::this_thread::get_id();
                    if (!inDescribe) throw std::bad_alloc();
                    Steps(done)(progress);
                };
                const auto describe = [&](const CLongWork&) -> ProgressText {
                    if (inDescribe) throw std::bad_alloc();
                    return {};
                };
                RunLongWork(dialog, "Working", work, describe);
                dialog.log.push_back("not reached");
            };
            ClickRun(window);
            QTest::mouseClick(Control<QAbstractButton>(window, "IDC_CLEAR"), Qt::LeftButton);
        });
        QVERIFY(workThread != windowThread);
        QCOMPARE(shown, QStringLiteral("Out of memory."));
        QCOMPARE(dialog.log, (std::vector<std::string>{"click", "other"}));
    }

private:
    static void AnswerBox(QString& shown) {
        WhenShown<QMessageBox>([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                               [&shown](QMessageBox* box) {
                                   shown = box->text();
                                   box->close();
                               });
    }
};

}  // namespace

QTEST_MAIN(LongWorkDialogTest)
#include "LongWorkDialog_test.moc"
