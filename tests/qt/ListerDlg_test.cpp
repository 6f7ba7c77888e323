// The main dialog on the real Qt widgets (offscreen platform): every handler reading and
// writing the controls, drops as real drop events, Insert from the real popup, Save to real
// files with the real file dialog, Clear and Copy with the real clipboard.
#include <sys/stat.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "DialogHarness.h"
#include "framework/WinApp.h"
#include "ui/InsertTable.h"
#include "ui/ListerDlg.h"
#include "ui/ResourceTables.h"

namespace {

// Takes the file: addresses the program asks the desktop to open, instead of a browser.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// A text/uri-list of local files, in the order given.
QByteArray UrisOf(const QStringList& paths) {
    QByteArray list;
    for (const QString& path : paths) list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return list;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file of size zero bytes that takes no room on the disk: long to read, quick to make.
void WriteSparse(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

QProgressDialog* ProgressOf(QWidget* window) { return window->findChild<QProgressDialog*>(); }

const QString kShaAbc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
const QString kShaHello = QStringLiteral("5891b5b522d5df086d0ff0b110fbd9d21bb4fc7163af34d08286a2e846f6be03");
const QString kShaGibOfZeros = QStringLiteral("49bc20df15e412a64472421e13fe86ff1c5165e18b2afccf160d4dc19fe68a14");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class ListerDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initialControls() {
        WithDialog([](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Tarnix v1.0"));
            QCOMPARE(Control<QLineEdit>(window, "IDC_FORMAT")->text(), QStringLiteral("%f\\n"));
            QVERIFY(Control<QCheckBox>(window, "IDC_ALWAYS_ON_TOP")->isChecked());
            QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!Control<QCheckBox>(window, "IDC_UNIX_SLASHES")->isChecked());
            QVERIFY(Output(window).isEmpty());
        });
    }

    // A Windows dialog's keys: Escape cancels, Enter in a one-line edit is OK; closing the
    // window is cancel.
    void keysEndTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<DialogResult>("result");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << DialogResult::Cancel;
        QTest::newRow("Enter") << int(Qt::Key_Return) << DialogResult::Ok;
        QTest::newRow("closed") << 0 << DialogResult::Cancel;
    }

    void keysEndTheDialog() {
        QFETCH(int, key);
        QFETCH(DialogResult, result);
        CListerDlg dialog;
        QTimer::singleShot(0, [&] {
            auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
            if (key == 0)
                window->close();
            else
                QTest::keyClick(Control<QLineEdit>(window, "IDC_FORMAT"), Qt::Key(key));
        });
        QTimer fallback;  // no hang if the key does nothing; stopped with the test
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { dialog.EndDialog(DialogResult::Failed); });
        fallback.start(5000);
        QCOMPARE(dialog.DoModal(), result);
    }

    void drop_data() {
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("unixSlashes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("order kept, space, non-ASCII, folder")
            << QByteArray("file:///tmp/zeta%20file.txt\r\nfile:///tmp/%C3%A4rger.txt\r\nfile:///tmp/dir\r\n")
            << QStringLiteral("%f\\n") << false
            << QStringLiteral("/tmp/zeta file.txt\n/tmp/\u00e4rger.txt\n/tmp/dir\n");
        QTest::newRow("template parts and count")
            << QByteArray("file:///a/b.txt\r\nfile:///a/c.jpg\r\n") << QStringLiteral("%3c %n%e|") << false
            << QStringLiteral("001 b.txt|002 c.jpg|");
        QTest::newRow("non-ASCII in the template")
            << QByteArray("file:///x/y.png\r\n") << QStringLiteral("caf\u00e9 %n \u2713\\n") << false
            << QStringLiteral("caf\u00e9 y \u2713\n");
        QTest::newRow("a name that is not UTF-8 stays its URL")
            << QByteArray("file:///tmp/bad%FF.txt\r\n") << QStringLiteral("%f\\n") << false
            << QStringLiteral("file:///tmp/bad%FF.txt\n");
        // A backslash in a Linux name is part of it: no part ends there, and UNIX Slashes,
        // checked, leaves it (a slash would name another file).
        QTest::newRow("a backslash is part of a name")
            << QByteArray("file:///tmp/a%5Cb.txt\r\n") << QStringLiteral("%f|%p|%n\n") << true
            << QStringLiteral("/tmp/a\\b.txt|/tmp/|a\\b\n");
        QTest::newRow("quoted forms and a counter")
            << QByteArray("file:///tmp/it's%20%24(touch%20x).txt\r\nfile:///tmp/T%20%26%20J%20%231.jpg\r\n")
            << QStringLiteral("%[sh:f] <a href=\"%[url:ne]\">%[html:ne]</a> %[c:10+5:3]\\n") << false
            << QStringLiteral(
                   "'/tmp/it'\\''s $(touch x).txt' <a href=\"it%27s%20%24%28touch%20x%29.txt\">"
                   "it&#39;s $(touch x).txt</a> 010\n"
                   "'/tmp/T & J #1.jpg' <a href=\"T%20%26%20J%20%231.jpg\">T &amp; J #1.jpg</a> 015\n");
        QTest::newRow("relative to the drop's common folder")
            << QByteArray("file:///a/x/b.txt\r\nfile:///a/c.jpg\r\nfile:///a/x/y/d\r\n") << QStringLiteral("%[r]|")
            << false << QStringLiteral("x/b.txt|c.jpg|x/y/d|");
        QTest::newRow("not a local file") << QByteArray("https://example.org/a\r\n") << QStringLiteral("%f\\n") << false
                                          << QStringLiteral("https://example.org/a\n");
    }

    void drop() {
        QFETCH(QByteArray, uriList);
        QFETCH(QString, format);
        QFETCH(bool, unixSlashes);
        QFETCH(QString, expected);
        WithDialog([&](QWidget* window) {
            QApplication::clipboard()->setText(QStringLiteral("before"));
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(format);
            Control<QCheckBox>(window, "IDC_UNIX_SLASHES")->setChecked(unixSlashes);
            Drop(window, uriList);
            QCOMPARE(Output(window), expected);
            QTRY_COMPARE(QApplication::clipboard()->text(), expected);
            // A second drop adds to the output.
            Drop(window, uriList);
            QVERIFY(Output(window).startsWith(expected));
        });
    }

    // Every command of the Insert menu, a submenu's too, puts text into the template: an entry
    // added to res/InsertMenu.def without its text in ui/InsertTable.cpp would insert nothing.
    void everyInsertEntryHasItsText() {
        int commands = 0;
        for (const MenuItemTemplate& item : InsertMenuTemplate().items) {
            if (item.kind != MenuItemTemplate::Kind::Command) continue;
            ++commands;
            QVERIFY2(!InsertText(static_cast<uint32_t>(item.id)).empty(), item.idName);
        }
        QVERIFY(commands > 0);
    }

    void insert_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("at the caret") << QStringLiteral("ab") << 1 << 0 << QStringLiteral("ID_INSERT_NAME")
                                      << QStringLiteral("a%nb") << 3;
        QTest::newRow("over the selection")
            << QStringLiteral("abcd") << 1 << 2 << QStringLiteral("ID_INSERT_EXT") << QStringLiteral("a%ed") << 3;
        QTest::newRow("behind non-ASCII") << QStringLiteral("\u00e9\u2713x") << 2 << 0 << QStringLiteral("ID_INSERT_LF")
                                          << QStringLiteral("\u00e9\u2713\\nx") << 4;
        QTest::newRow("non-ASCII selection replaced")
            << QStringLiteral("a\u00e9\u00e9b") << 1 << 2 << QStringLiteral("ID_INSERT_HTML_PICTURES")
            << QStringLiteral("a<img src=\"%n%e\">b") << 17;
    }

    void insert() {
        QFETCH(QString, format);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        WithDialog([&](QWidget* window) {
            auto* edit = Control<QLineEdit>(window, "IDC_FORMAT");
            edit->setText(format);
            edit->setSelection(selStart, selLength);
            auto* button = Control<QPushButton>(window, "IDC_INSERT_SPECIAL");
            QPoint menuAt;
            AnswerPopup([&](QMenu* menu) {
                menuAt = menu->pos();
                menu->setActiveAction(menu->findChild<QAction*>(entry));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_COMPARE(edit->text(), expected);
            QCOMPARE(edit->cursorPosition(), caret);
            QVERIFY(!edit->hasSelectedText());
            // The popup opens at the button's bottom-left corner.
            QCOMPARE(menuAt, button->mapToGlobal(QPoint(0, button->height())));
        });
    }

    void submenuInsert_data() {
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        const QString quoted = QStringLiteral("Quoted");
        QTest::newRow("Run's interpreter")
            << quoted << QStringLiteral("ID_INSERT_QUOTED_RUN") << QStringLiteral("%[sh:f]");
        QTest::newRow("PowerShell") << quoted << QStringLiteral("ID_INSERT_QUOTED_POWERSHELL")
                                    << QStringLiteral("%[ps:f]");
        QTest::newRow("HTML text") << quoted << QStringLiteral("ID_INSERT_QUOTED_HTML") << QStringLiteral("%[html:f]");
        QTest::newRow("URL") << quoted << QStringLiteral("ID_INSERT_QUOTED_URL") << QStringLiteral("%[url:f]");
        QTest::newRow("file URL") << quoted << QStringLiteral("ID_INSERT_QUOTED_FILE_URL")
                                  << QStringLiteral("%[file:f]");
        QTest::newRow("JSON") << quoted << QStringLiteral("ID_INSERT_QUOTED_JSON") << QStringLiteral("%[json:f]");
        QTest::newRow("pictures") << quoted << QStringLiteral("ID_INSERT_QUOTED_HTML_PICTURES")
                                  << QStringLiteral("<img src=\"%[url:ne]\">");
        QTest::newRow("links") << quoted << QStringLiteral("ID_INSERT_QUOTED_HTML_LINKS")
                               << QStringLiteral("<a href=\"%[url:ne]\">%[html:ne]</a>");
        const QString facts = QStringLiteral("File facts");
        QTest::newRow("size") << facts << QStringLiteral("ID_INSERT_FACT_SIZE") << QStringLiteral("%[size]");
        QTest::newRow("size, readable") << facts << QStringLiteral("ID_INSERT_FACT_SIZE_READABLE")
                                        << QStringLiteral("%[size:iec]");
        QTest::newRow("modified") << facts << QStringLiteral("ID_INSERT_FACT_MODIFIED")
                                  << QStringLiteral("%[modified]");
        QTest::newRow("modified date") << facts << QStringLiteral("ID_INSERT_FACT_MODIFIED_DATE")
                                       << QStringLiteral("%[modified:%Y-%m-%d]");
        QTest::newRow("created") << facts << QStringLiteral("ID_INSERT_FACT_CREATED") << QStringLiteral("%[created]");
        QTest::newRow("SHA-256") << facts << QStringLiteral("ID_INSERT_FACT_SHA256") << QStringLiteral("%[sha256]");
        QTest::newRow("folder name") << facts << QStringLiteral("ID_INSERT_FACT_FOLDER_NAME") << QStringLiteral("%[u]");
        QTest::newRow("relative path") << facts << QStringLiteral("ID_INSERT_FACT_RELATIVE_PATH")
                                       << QStringLiteral("%[r]");
    }

    // The "Quoted" and "File facts" submenus, each opened from the popup with the Right key as
    // a user would.
    void submenuInsert() {
        QFETCH(QString, submenu);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        WithDialog([&](QWidget* window) {
            auto* edit = Control<QLineEdit>(window, "IDC_FORMAT");
            edit->setText(QStringLiteral("ab"));
            edit->setCursorPosition(1);
            QString submenuTitle;
            AnswerPopup([&](QMenu* menu) {
                QAction* opener = nullptr;
                for (QAction* action : menu->actions())
                    if (action->text() == submenu) opener = action;
                QVERIFY(opener && opener->menu());
                menu->setActiveAction(opener);
                AnswerPopup([&](QMenu* opened) {
                    submenuTitle = opened->title();
                    opened->setActiveAction(opened->findChild<QAction*>(entry));
                    QTest::keyClick(opened, Qt::Key_Return);
                });
                QTest::keyClick(menu, Qt::Key_Right);
            });
            QTest::mouseClick(Control<QPushButton>(window, "IDC_INSERT_SPECIAL"), Qt::LeftButton);
            QTRY_COMPARE(edit->text(), QStringLiteral("a") + expected + QStringLiteral("b"));
            QCOMPARE(edit->cursorPosition(), 1 + expected.size());
            QCOMPARE(submenuTitle, submenu);
        });
    }

    // A name that a quoted form cannot write safely is left out of the list, not counted,
    // and named in a message; the other files of the drop are listed and copied.
    void refusedNamesAreLeftOutAndNamed() {
        QString shown;
        WithDialog([&](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c copy %[cmd:f]\\n"));
            AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                QCOMPARE(box->icon(), QMessageBox::Warning);
                box->close();
            });
            Drop(window, "file:///t/a.txt\r\nfile:///t/say%20%22hi%22.txt\r\nfile:///t/b.txt\r\n");
            const QString listed = QStringLiteral("1 copy \"/t/a.txt\"\n2 copy \"/t/b.txt\"\n");
            QCOMPARE(Output(window), listed);
            QTRY_COMPARE(QApplication::clipboard()->text(), listed);
        });
        QVERIFY2(shown.endsWith(QStringLiteral("\n\n/t/say \"hi\".txt")), qPrintable(shown));
    }

    // regression: the box shows a CR LF as one line end, and reading it back lost the CR, so
    // the next drop and Copy turned the earlier lines' CR LF into LF.
    void crLfOutputKeepsItsCrs() {
        WithDialog([](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%n\\r\\n"));
            Drop(window, "file:///a/one.txt\r\n");
            Drop(window, "file:///a/two.txt\r\n");
            QCOMPARE(Output(window), QStringLiteral("one\ntwo\n"));  // shown as two lines
            QTest::mouseClick(Control<QPushButton>(window, "IDC_COPY"), Qt::LeftButton);
            QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("one\r\ntwo\r\n"));
        });
    }

    void typedTextIsReadBack() {
        WithDialog([](QWidget* window) {
            auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
            format->clear();
            QTest::keyClicks(format, QStringLiteral("[%n]"));
            Drop(window, "file:///q/r.txt\r\n");
            QCOMPARE(Output(window), QStringLiteral("[r]"));
        });
    }

    void copyAndClear() {
        WithDialog([](QWidget* window) {
            auto* output = Control<QPlainTextEdit>(window, "IDC_OUTPUT");
            output->setFocus();
            QTest::keyClicks(output, QStringLiteral("typed "));
            output->insertPlainText(QStringLiteral("\u00e9"));  // QTest types ASCII keys only
            QTest::mouseClick(Control<QPushButton>(window, "IDC_COPY"), Qt::LeftButton);
            QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("typed \u00e9"));
            QTest::mouseClick(Control<QPushButton>(window, "IDC_CLEAR"), Qt::LeftButton);
            QCOMPARE(Output(window), QString());
            // The count restarts: the next drop is number 1.
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c"));
            Drop(window, "file:///a\r\n");
            QCOMPARE(Output(window), QStringLiteral("1"));
        });
    }

    // F1 opens the manual at the main window's topic, Web help at its start; the manual is the
    // file named like the program with ".html", beside it.
    void help() {
        QTemporaryDir dir;
        const QString manual = dir.filePath(QStringLiteral("tarnix.html"));
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        AfxGetApp()->SetModulePath(QFile::encodeName(dir.filePath(QStringLiteral("tarnix"))).toStdString());
        OpenedUrls opened;
        WithDialog([&](QWidget* window) {
            QApplication::setActiveWindow(window);
            QTest::keyClick(Control<QLineEdit>(window, "IDC_FORMAT"), Qt::Key_F1);
            QTest::mouseClick(Control<QPushButton>(window, "IDC_WEB_HELP"), Qt::LeftButton);
        });
        QUrl topic = QUrl::fromLocalFile(manual);
        topic.setFragment(QStringLiteral("topic-20066"));
        QCOMPARE(opened.urls, (QList<QUrl>{topic, QUrl::fromLocalFile(manual)}));
    }

    void save_data() {
        QTest::addColumn<QByteArray>("existing");  // empty: no file there
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("new file") << QByteArray() << false << QByteArray("/s/a b.txt\n/s/\xc3\xa4.txt\n") << QString();
        QTest::newRow("replaces a file") << QByteArray("old content, longer than the new") << false
                                         << QByteArray("/s/a b.txt\n/s/\xc3\xa4.txt\n") << QString();
        QTest::newRow("read-only refused")
            << QByteArray("keep") << true << QByteArray("keep") << QStringLiteral("Unable to open %1");
    }

    void save() {
        QFETCH(QByteArray, existing);
        QFETCH(bool, readOnly);
        QFETCH(QByteArray, expected);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list \u00e9.txt"));
        if (!existing.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(existing);
        }
        if (readOnly) QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        QString shown;
        WithDialog([&](QWidget* window) {
            Drop(window, "file:///s/a%20b.txt\r\nfile:///s/%C3%A4.txt\r\n");
            AnswerNextModal<QFileDialog>([&](QFileDialog* files) {
                // As a user does: the folder, the name typed, then Save.
                files->setDirectory(dir.path());
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
                AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
                    shown = box->windowTitle() + QLatin1Char('|') + box->text();
                    box->close();
                });
                QMetaObject::invokeMethod(files, "accept");
            });
            QTest::mouseClick(Control<QPushButton>(window, "IDC_SAVE"), Qt::LeftButton);
        });
        QCOMPARE(ReadAll(path), expected);
        const QString expectedMessage =
            message.isEmpty() ? QString() : QStringLiteral("File write failure|") + message.arg(path);
        QCOMPARE(shown, expectedMessage);
        // Nothing half-written stays beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    // The facts of real files, read off the window's thread, in the box and on the clipboard.
    void dropListsRealFacts() {
        QTemporaryDir dir;
        const QString abc = dir.filePath(QStringLiteral("a b.txt"));
        const QString hello = dir.filePath(QStringLiteral("h\u00e9llo.txt"));
        WriteBytes(abc, "abc");
        WriteBytes(hello, "hello\n");
        WithDialog([&](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%[size] %[sha256] %n%e\\n"));
            Drop(window, UrisOf({abc, hello}));
            const QString expected = QStringLiteral("3 ") + kShaAbc + QStringLiteral(" a b.txt\n6 ") + kShaHello +
                                     QStringLiteral(" h\u00e9llo.txt\n");
            QCOMPARE(Output(window), expected);
            QTRY_COMPARE(QApplication::clipboard()->text(), expected);
        });
    }

    // Names whose facts cannot be had are left out, uncounted, and named in the message with
    // their reasons; the rest are listed, and the next drop's count follows on.
    void factsThatCannotBeHadAreNamed() {
        QTemporaryDir dir;
        const QString abc = dir.filePath(QStringLiteral("abc.txt"));
        const QString hello = dir.filePath(QStringLiteral("hello.txt"));
        const QString gone = dir.filePath(QStringLiteral("gone.txt"));
        const QString folder = dir.filePath(QStringLiteral("folder"));
        WriteBytes(abc, "abc");
        WriteBytes(hello, "hello\n");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QString shown;
        WithDialog([&](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c %[sha256] %n\\n"));
            AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                QCOMPARE(box->icon(), QMessageBox::Warning);
                box->close();
            });
            Drop(window, UrisOf({abc, gone, folder, hello}));
            const QString listed =
                QStringLiteral("1 ") + kShaAbc + QStringLiteral(" abc\n2 ") + kShaHello + QStringLiteral(" hello\n");
            QCOMPARE(Output(window), listed);
            QTRY_COMPARE(QApplication::clipboard()->text(), listed);
            Drop(window, UrisOf({abc}));
            QCOMPARE(Output(window), listed + QStringLiteral("3 ") + kShaAbc + QStringLiteral(" abc\n"));
        });
        QCOMPARE(shown, QStringLiteral("These files were left out: they are not there any more (moved or deleted, or "
                                       "a link to nothing).\n\n") +
                            gone +
                            QStringLiteral("\n\nThese files were left out: they are folders, and the template shows "
                                           "a digest of a file's content.\n\n") +
                            folder);
    }

    // A drop cancelled from its progress window, by Escape or by a click on Cancel, adds
    // nothing, shows no message, and leaves the count as it was.
    void cancelledDropAddsNothing_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("Escape") << false;
        QTest::newRow("Cancel clicked") << true;
    }

    void cancelledDropAddsNothing() {
        QFETCH(bool, click);
        QTemporaryDir dir;
        const QString abc = dir.filePath(QStringLiteral("abc"));
        const QString large = dir.filePath(QStringLiteral("large.iso"));
        WriteBytes(abc, "abc");
        WriteSparse(large, qint64{4} << 30);
        WithDialog([&](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c %[sha256] %n\\n"));
            Drop(window, UrisOf({abc}));
            const QString before = QStringLiteral("1 ") + kShaAbc + QStringLiteral(" abc\n");
            QCOMPARE(Output(window), before);
            QTRY_COMPARE(QApplication::clipboard()->text(), before);
            QString label;
            AnswerWhenShown<QProgressDialog>([window] { return ProgressOf(window); },
                                             [&](QProgressDialog* progress) {
                                                 label = progress->labelText();
                                                 if (click)
                                                     QTest::mouseClick(progress->findChild<QPushButton*>(),
                                                                       Qt::LeftButton);
                                                 else
                                                     QTest::keyClick(progress, Qt::Key_Escape);
                                             });
            Drop(window, UrisOf({abc, large}));
            QVERIFY2(
                label.contains(QStringLiteral(" of 2 files, ")) && label.contains(QStringLiteral("of 4.0 GiB read")),
                qPrintable(label));
            QCOMPARE(Output(window), before);
            QCOMPARE(QApplication::clipboard()->text(), before);
            QVERIFY(!QApplication::activeModalWidget());
            Drop(window, UrisOf({abc}));
            QCOMPARE(Output(window), before + QStringLiteral("2 ") + kShaAbc + QStringLiteral(" abc\n"));
        });
    }

    // A drop made while another is read waits its turn, and its count follows on.
    void dropDuringWorkIsQueued() {
        QTemporaryDir dir;
        const QString abc = dir.filePath(QStringLiteral("abc"));
        const QString hello = dir.filePath(QStringLiteral("hello"));
        const QString large = dir.filePath(QStringLiteral("large"));
        WriteBytes(abc, "abc");
        WriteBytes(hello, "hello\n");
        WriteSparse(large, qint64{1} << 30);
        WithDialog([&](QWidget* window) {
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c %[sha256] %n\\n"));
            QString whileWorking = QStringLiteral("<not dropped>");
            QTimer::singleShot(50, window, [&] {
                Drop(window, UrisOf({hello}));
                whileWorking = Output(window);
            });
            Drop(window, UrisOf({abc, large}));
            const QString expected = QStringLiteral("1 ") + kShaAbc + QStringLiteral(" abc\n2 ") + kShaGibOfZeros +
                                     QStringLiteral(" large\n3 ") + kShaHello + QStringLiteral(" hello\n");
            QTRY_COMPARE(Output(window), expected);
            QCOMPARE(whileWorking, QString());
            QTRY_COMPARE(QApplication::clipboard()->text(), expected);
        });
    }

    // The window's two options on a real tree dropped in a scrambled order: sorted by name
    // (numbers by their value), folders' files listed in natural order, the count following.
    void optionsSortAndListFolders_data() {
        QTest::addColumn<bool>("sort");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both off") << false << false << QStringLiteral("1 img10.txt\n2 sub\n3 img2.txt\n");
        QTest::newRow("sorted") << true << false << QStringLiteral("1 img2.txt\n2 img10.txt\n3 sub\n");
        QTest::newRow("folders listed") << false << true
                                        << QStringLiteral(
                                               "1 img10.txt\n2 sub/b2\n3 sub/b10\n4 sub/deep/a\n5 img2.txt\n");
        QTest::newRow("both") << true << true
                              << QStringLiteral("1 img2.txt\n2 img10.txt\n3 sub/b2\n4 sub/b10\n5 sub/deep/a\n");
    }

    void optionsSortAndListFolders() {
        QFETCH(bool, sort);
        QFETCH(bool, list);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub/deep")));
        for (const char* name : {"img10.txt", "img2.txt", "sub/b10", "sub/b2", "sub/deep/a"})
            WriteBytes(dir.filePath(QString::fromLatin1(name)), name);
        WithDialogObject([&](CListerDlg& dialog, QWidget* window) {
            dialog.SetDropOptions({sort, list});
            Control<QLineEdit>(window, "IDC_FORMAT")->setText(QStringLiteral("%c %[r]\\n"));
            Drop(window, UrisOf({dir.filePath(QStringLiteral("img10.txt")), dir.filePath(QStringLiteral("sub")),
                                 dir.filePath(QStringLiteral("img2.txt"))}));
            QCOMPARE(Output(window), expected);
            QTRY_COMPARE(QApplication::clipboard()->text(), expected);
        });
    }
};

QTEST_MAIN(ListerDlgTest)
#include "ListerDlg_test.moc"
