// The data exchange on the real Qt widgets (offscreen platform), through a dialog of its own
// that binds one string to the output box: what a reading gives the member, and whether a
// writing appends to the box, writes its whole text or leaves it alone, for each way the
// member and the box can have changed since the last exchange; and the other exchanges the
// program makes: a one-line edit's text, a check box's flag, and CR LF in the output box.
#include <functional>
#include <string>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/qt/EditText_qt.h"
#include "framework/qt/MenuBuilder.h"
#include "res/resource.h"

namespace {

// A box added to the window after the back end built it: the back end does not follow it.
constexpr UINT kLateBox = 4242;

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_LISTER_DIALOG) {}
    std::string m_text;
    std::string m_late;
    bool m_withLateBox = false;
    std::string m_format;
    BOOL m_bCheck = FALSE;
    int m_commands = 0;  // commands the controls sent

    BOOL OnCommand(UINT, CommandSource) override {
        ++m_commands;
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_OUTPUT, m_text);
        DDX_Text(pDX, IDC_FORMAT, m_format);
        DDX_Check(pDX, IDC_UNIX_SLASHES, m_bCheck);
        if (m_withLateBox) DDX_Text(pDX, kLateBox, m_late);
    }
};

void RunExchangeDialog(ExchangeDialog& dialog, const std::function<void(ExchangeDialog&, QPlainTextEdit*)>& body) {
    QTimer::singleShot(0, [&] {
        auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
        body(dialog, window->findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT")));
        dialog.EndDialog(DialogResult::Cancel);
    });
    dialog.DoModal();
}

void WithExchangeDialog(const std::function<void(ExchangeDialog&, QPlainTextEdit*)>& body) {
    ExchangeDialog dialog;
    RunExchangeDialog(dialog, body);
}

// A list longer than the exchange reads whole (64 KiB), so that its samples are in play.
std::string LongList() {
    std::string list;
    for (int i = 0; list.size() < 200 * 1024; ++i) list += "/list/file-" + std::to_string(i) + ".txt\n";
    return list;
}

enum class Written { Nothing, Appended, Whole };

// What the last writing did to the box, from the document's reports of its changes.
Written WhatWasWritten(const QSignalSpy& changes, int lengthBefore) {
    if (changes.isEmpty()) return Written::Nothing;
    for (const QList<QVariant>& change : changes) {
        const int position = change.at(0).toInt(), removed = change.at(1).toInt();
        if (removed != 0 || position < lengthBefore) return Written::Whole;
    }
    return Written::Appended;
}

using Change = std::function<void(ExchangeDialog&, QPlainTextEdit*)>;

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Written)

class DataExchangeTest : public QObject {
    Q_OBJECT

private slots:
    // The box holds the list, as the exchange wrote it; then `change`; then a writing.
    void writing_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Written>("written");
        QTest::newRow("member unchanged") << Change([](ExchangeDialog&, QPlainTextEdit*) {}) << Written::Nothing;
        QTest::newRow("member added to") << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text += "new\n"; })
                                         << Written::Appended;
        QTest::newRow("member added to, a NUL in what was added")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text += std::string("new\0gone", 8); })
            << Written::Appended;
        QTest::newRow("member emptied") << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text.clear(); })
                                        << Written::Whole;
        QTest::newRow("member cut short")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text.resize(d.m_text.size() - 1); })
            << Written::Whole;
        QTest::newRow("member given a longer text")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text = "other\n" + d.m_text; }) << Written::Whole;
        QTest::newRow("member changed at its start, same length")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text[1] = 'X'; }) << Written::Whole;
        QTest::newRow("member changed at its end, then added to") << Change([](ExchangeDialog& d, QPlainTextEdit*) {
            d.m_text[d.m_text.size() - 2] = 'X';
            d.m_text += "new\n";
        }) << Written::Whole;
        QTest::newRow("box typed into") << Change([](ExchangeDialog& d, QPlainTextEdit* box) {
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("typed"));
            d.m_text += "new\n";
        }) << Written::Whole;
        QTest::newRow("box written by the program, not through the exchange")
            << Change([](ExchangeDialog& d, QPlainTextEdit* box) {
                   CWnd(box).SetWindowText(d.m_text);
                   d.m_text += "new\n";
               })
            << Written::Whole;
    }

    void writing() {
        QFETCH(Change, change);
        QFETCH(Written, written);
        WithExchangeDialog([&](ExchangeDialog& dialog, QPlainTextEdit* box) {
            dialog.m_text = LongList();
            dialog.UpdateData(FALSE);
            change(dialog, box);
            const int lengthBefore = box->document()->characterCount() - 1;
            QSignalSpy changes(box->document(), &QTextDocument::contentsChange);
            dialog.UpdateData(FALSE);
            QCOMPARE(WhatWasWritten(changes, lengthBefore), written);
            const std::string shown(dialog.m_text.c_str());  // up to the first NUL
            QCOMPARE(box->toPlainText(), QString::fromStdString(shown));
            QCOMPARE(box->textCursor().position(), 0);
        });
    }

    // The box holds the list, as the exchange wrote it; then `change`; then a reading.
    void reading_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("added");  // what the member holds after the list
        QTest::newRow("member unchanged") << Change([](ExchangeDialog&, QPlainTextEdit*) {}) << QString();
        // A handler that ran out of memory before it wrote what it added.
        QTest::newRow("member added to, never written")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text += "half a drop"; }) << QString();
        QTest::newRow("member emptied, never written")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text.clear(); }) << QString();
        QTest::newRow("member given a longer text, never written")
            << Change([](ExchangeDialog& d, QPlainTextEdit*) { d.m_text = "other\n" + d.m_text; }) << QString();
        QTest::newRow("box typed into at its end") << Change([](ExchangeDialog&, QPlainTextEdit* box) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("typed"));
        }) << QStringLiteral("typed");
    }

    void reading() {
        QFETCH(Change, change);
        QFETCH(QString, added);
        WithExchangeDialog([&](ExchangeDialog& dialog, QPlainTextEdit* box) {
            const std::string list = LongList();
            dialog.m_text = list;
            dialog.UpdateData(FALSE);
            change(dialog, box);
            dialog.UpdateData(TRUE);
            QCOMPARE(QString::fromStdString(dialog.m_text), QString::fromStdString(list) + added);
        });
    }

    // A box whose changes the back end does not follow is read and written whole, every time.
    void boxNotFollowedIsExchangedWhole() {
        WithExchangeDialog([](ExchangeDialog& dialog, QPlainTextEdit* output) {
            auto* late = new QPlainTextEdit(output->parentWidget());
            late->setProperty(txqt::kResourceIdProperty, static_cast<int>(kLateBox));
            QCOMPARE(txqt::TextStampOf(late), kNoTextStamp);
            dialog.m_withLateBox = true;
            dialog.m_late = LongList();
            dialog.UpdateData(FALSE);
            QCOMPARE(late->toPlainText(), QString::fromStdString(dialog.m_late));
            // Added to, unchanged, typed into: a reading takes the box's text, a writing gives the whole.
            const std::string list = dialog.m_late;
            dialog.m_late += "never written\n";
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_late, list);
            dialog.m_late += "new\n";
            const int lengthBefore = late->document()->characterCount() - 1;
            QSignalSpy changes(late->document(), &QTextDocument::contentsChange);
            dialog.UpdateData(FALSE);
            QCOMPARE(WhatWasWritten(changes, lengthBefore), Written::Whole);
            QCOMPARE(late->toPlainText(), QString::fromStdString(list + "new\n"));
        });
    }

    // A one-line edit is given the member's UTF-8 text up to its first NUL, whole, and read
    // back as the user left it.
    void oneLineEdit() {
        WithExchangeDialog([](ExchangeDialog& dialog, QPlainTextEdit* output) {
            auto* format = output->window()->findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"));
            dialog.m_format = std::string("%n caf\xC3\xA9 \xE6\x97\xA5\\n\0gone", 19);
            dialog.UpdateData(FALSE);
            QCOMPARE(format->text(), QStringLiteral("%n caf\u00e9 \u65e5\\n"));
            format->setFocus();
            format->end(false);
            QTest::keyClicks(format, QStringLiteral("%e"));
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_format, std::string("%n caf\xC3\xA9 \xE6\x97\xA5\\n%e"));
            QCOMPARE(dialog.m_commands, 0);  // typing is no command
        });
    }

    // A check box shows the flag it is given, without sending a command (a program's change is
    // no click), and a click is read back as 1 or 0.
    void checkBox() {
        WithExchangeDialog([](ExchangeDialog& dialog, QPlainTextEdit* output) {
            auto* box = output->window()->findChild<QCheckBox*>(QStringLiteral("IDC_UNIX_SLASHES"));
            for (const BOOL flag : {TRUE, FALSE}) {
                dialog.m_bCheck = flag;
                dialog.UpdateData(FALSE);
                QCOMPARE(box->isChecked(), flag == TRUE);
            }
            QCOMPARE(dialog.m_commands, 0);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
            QCOMPARE(dialog.m_commands, 1);
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_bCheck, TRUE);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_bCheck, FALSE);
        });
    }

    // The output box shows a CR LF as one line end and holds no CR: the member keeps its CRs
    // while the box is unchanged, and takes the box's line ends once the user changed it.
    void crLfInTheOutputBox() {
        WithExchangeDialog([](ExchangeDialog& dialog, QPlainTextEdit* box) {
            dialog.m_text = "a\r\nb\r\n";
            dialog.UpdateData(FALSE);
            QCOMPARE(box->toPlainText(), QStringLiteral("a\nb\n"));
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_text, std::string("a\r\nb\r\n"));
            dialog.m_text += "c\r\n";
            dialog.UpdateData(FALSE);
            QCOMPARE(box->toPlainText(), QStringLiteral("a\nb\nc\n"));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("d"));
            dialog.UpdateData(TRUE);
            QCOMPARE(dialog.m_text, std::string("a\nb\nc\nd"));
        });
    }

    // The same dialog run again has new boxes: what was exchanged with the old ones does not
    // count for them, and its start writes the member's whole text.
    void secondRunOfTheSameDialog() {
        ExchangeDialog dialog;
        for (int run = 0; run < 2; ++run) {
            RunExchangeDialog(dialog, [&](ExchangeDialog& d, QPlainTextEdit* box) {
                QCOMPARE(box->toPlainText(), QString::fromStdString(d.m_text));
                d.m_text += "run " + std::to_string(run) + "\n";
                d.UpdateData(FALSE);
                QCOMPARE(box->toPlainText(), QString::fromStdString(d.m_text));
            });
        }
        QCOMPARE(dialog.m_text, std::string("run 0\nrun 1\n"));
    }
};

QTEST_MAIN(DataExchangeTest)
#include "DataExchange_test.moc"
