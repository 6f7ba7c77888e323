// Drops onto a list the output box already holds, on the real Qt widgets (offscreen
// platform): the box adds only the new lines, and shows afterwards exactly what it showed
// when a drop gave it the whole output again (the same text, caret, scrolling and picture);
// the clipboard gets the whole output. Also what the data exchange does when the box changed
// and nothing read it, and when the back end cannot follow the box's changes.
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "DialogHarness.h"
#include "framework/qt/EditText_qt.h"

namespace {

// The uri-list of names /list/<stem><i>.txt for i in [first, first + count).
QByteArray Names(int first, int count, const QByteArray& stem = "a%20rather%20long%20folder/name-") {
    QByteArray list;
    for (int i = first; i < first + count; ++i) list += "file:///list/" + stem + QByteArray::number(i) + ".txt\r\n";
    return list;
}

// What the default template "%f\n" makes of the same names.
QString Lines(int first, int count, const QString& stem = QStringLiteral("a rather long folder/name-")) {
    QString lines;
    for (int i = first; i < first + count; ++i)
        lines += QStringLiteral("/list/") + stem + QString::number(i) + QStringLiteral(".txt\n");
    return lines;
}

QPlainTextEdit* OutputBox(QWidget* window) { return Control<QPlainTextEdit>(window, "IDC_OUTPUT"); }

// Moves the caret into the middle of the list, selects a little and scrolls down and right, as
// a user reading the list would.
void LookAround(QWidget* window) {
    QPlainTextEdit* box = OutputBox(window);
    QTextCursor cursor(box->document()->findBlockByNumber(box->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 5);
    box->setTextCursor(cursor);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 2);
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
}

// Real keys at the end of the output box's text: Ctrl+End, then the text (Enter for "\n").
void TypeAtEnd(QWidget* window, const QString& text) {
    QPlainTextEdit* box = OutputBox(window);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClicks(box, QString(c));
    }
}

// Chooses an entry of Insert's popup with a real click on the button and the Enter key, and
// waits until it is in the template box.
void Insert(QWidget* window, const char* entry) {
    auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
    const QString before = format->text();
    AnswerPopup([entry](QMenu* menu) {
        menu->setActiveAction(menu->findChild<QAction*>(QString::fromLatin1(entry)));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(Control<QPushButton>(window, "IDC_INSERT_SPECIAL"), Qt::LeftButton);
    QTRY_VERIFY(format->text() != before);
}

void SetTemplate(QWidget* window, const QString& format) { Control<QLineEdit>(window, "IDC_FORMAT")->setText(format); }

// The box as a whole-text write leaves it, and as it showed every drop before: a box like the
// output box (same place, font, scroll bars and wrapping) given `shown` whole. The caret is not
// drawn in either picture: its blinking would decide the comparison.
void ExpectShownAsAWholeWrite(QWidget* window, const QString& shown) {
    QPlainTextEdit* box = OutputBox(window);
    QCOMPARE(box->toPlainText(), shown);
    QCOMPARE(box->textCursor().position(), 0);
    QCOMPARE(box->textCursor().anchor(), 0);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    QCOMPARE(box->horizontalScrollBar()->value(), 0);
    QVERIFY(!box->document()->isUndoAvailable());

    QPlainTextEdit whole(window);
    whole.setGeometry(box->geometry());
    whole.setFont(box->font());
    whole.setLineWrapMode(box->lineWrapMode());
    whole.setVerticalScrollBarPolicy(box->verticalScrollBarPolicy());
    whole.setHorizontalScrollBarPolicy(box->horizontalScrollBarPolicy());
    whole.setPlainText(shown);
    whole.show();
    QApplication::processEvents();
    QCOMPARE(box->cursorForPosition(QPoint(0, 0)).blockNumber(), whole.cursorForPosition(QPoint(0, 0)).blockNumber());
    QCOMPARE(box->verticalScrollBar()->maximum(), whole.verticalScrollBar()->maximum());
    QCOMPARE(box->horizontalScrollBar()->maximum(), whole.horizontalScrollBar()->maximum());
    const int caretWidth = box->cursorWidth();
    box->setCursorWidth(0);
    whole.setCursorWidth(0);
    const QImage drawn = box->grab().toImage();
    box->setCursorWidth(caretWidth);
    QCOMPARE(drawn, whole.grab().toImage());
}

// Names whose output "%f\r\n" puts the byte at the back end's piece boundary (kAppendPiece)
// where `tail` says: the second byte of "ä", or the LF of a CR LF.
QByteArray NamesAcrossThePieceBoundary(const QByteArray& tail) {
    // Lines of 100 bytes: "/p/", 95 letters, CR LF.
    const int lines = static_cast<int>(txqt::kAppendPiece / 100);
    QByteArray list;
    for (int i = 0; i < lines; ++i) list += "file:///p/" + QByteArray(95, 'a') + "\r\n";
    // The last line starts `lines * 100` bytes in; its "/p/" and letters reach the byte just
    // before the boundary, where the tail's first byte lands.
    const int letters = static_cast<int>(txqt::kAppendPiece) - lines * 100 - 3 - 1;
    return list + "file:///p/" + QByteArray(letters, 'b') + tail + "\r\n";
}

}  // namespace

class DropOntoListTest : public QObject {
    Q_OBJECT

private slots:
    // A drop onto the list: the list before it (a drop of 300 names, then what the row does),
    // then a drop of two names.
    void dropOntoTheList_data() {
        QTest::addColumn<std::function<void(QWidget*)>>("before");
        QTest::addColumn<QString>("listShown");  // the box's text before the drop of two names
        QTest::addColumn<QString>("added");      // what the drop of two names adds to it
        const QString list = Lines(0, 300);
        const QString two = Lines(300, 2);
        QTest::newRow("a list of drops") << std::function<void(QWidget*)>([](QWidget*) {}) << list << two;
        QTest::newRow("caret moved, text selected, scrolled")
            << std::function<void(QWidget*)>(LookAround) << list << two;
        QTest::newRow("lines typed by hand at the end")
            << std::function<void(QWidget*)>([](QWidget* w) { TypeAtEnd(w, QStringLiteral("-- by hand --\n")); })
            << list + QStringLiteral("-- by hand --\n") << two;
        QTest::newRow("a line changed by hand in the middle") << std::function<void(QWidget*)>([](QWidget* w) {
            QPlainTextEdit* box = OutputBox(w);
            QTextCursor line(box->document()->findBlockByNumber(150));
            line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            box->setTextCursor(line);
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("typed"));
        }) << Lines(0, 150) + QStringLiteral("typed\n") + Lines(151, 149)
                                                              << two;
        QTest::newRow("Clear, then the drop") << std::function<void(QWidget*)>([](QWidget* w) {
            QTest::mouseClick(Control<QPushButton>(w, "IDC_CLEAR"), Qt::LeftButton);
        }) << QString() << two;
        QTest::newRow("Insert, then the drop") << std::function<void(QWidget*)>([](QWidget* w) {
            auto* format = Control<QLineEdit>(w, "IDC_FORMAT");
            format->setCursorPosition(0);
            Insert(w, "ID_INSERT_COUNT");  // "%c" before "%f\n"
        }) << list
                                               << QStringLiteral(
                                                      "301/list/a rather long folder/name-300.txt\n"
                                                      "302/list/a rather long folder/name-301.txt\n");
    }

    void dropOntoTheList() {
        QFETCH(std::function<void(QWidget*)>, before);
        QFETCH(QString, listShown);
        QFETCH(QString, added);
        WithDialog([&](QWidget* window) {
            Drop(window, Names(0, 300));
            before(window);
            QCOMPARE(Output(window), listShown);
            auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
            const int caret = format->cursorPosition();
            Drop(window, Names(300, 2));
            ExpectShownAsAWholeWrite(window, listShown + added);
            QTRY_COMPARE(QApplication::clipboard()->text(), listShown + added);
            // The template box was not written: its caret stays where it was.
            QCOMPARE(format->cursorPosition(), caret);
        });
    }

    // The output keeps its CRs (the box shows CR LF as one line end) across drops, up to the
    // one that ended with a CR alone and the next that starts with a LF: one line end.
    void crLfKeptAcrossDrops_data() {
        QTest::addColumn<QString>("firstTemplate");
        QTest::addColumn<QString>("secondTemplate");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("copied");
        QTest::newRow("CR LF") << QStringLiteral("%n\\r\\n") << QStringLiteral("%n\\r\\n")
                               << QStringLiteral("a\nb\nc\n") << QStringLiteral("a\r\nb\r\nc\r\n");
        QTest::newRow("a CR alone, then a LF starting the next drop")
            << QStringLiteral("%n\\r") << QStringLiteral("\\n%n") << QStringLiteral("a\nb\nc")
            << QStringLiteral("a\rb\r\nc");
        QTest::newRow("LF, then CR LF") << QStringLiteral("%n\\n") << QStringLiteral("%n\\r\\n")
                                        << QStringLiteral("a\nb\nc\n") << QStringLiteral("a\nb\nc\r\n");
    }

    void crLfKeptAcrossDrops() {
        QFETCH(QString, firstTemplate);
        QFETCH(QString, secondTemplate);
        QFETCH(QString, shown);
        QFETCH(QString, copied);
        WithDialog([&](QWidget* window) {
            SetTemplate(window, firstTemplate);
            Drop(window, "file:///x/a\r\nfile:///x/b\r\n");
            SetTemplate(window, secondTemplate);
            Drop(window, "file:///x/c\r\n");
            ExpectShownAsAWholeWrite(window, shown);
            QTRY_COMPARE(QApplication::clipboard()->text(), copied);
            // And Copy, which reads the box first, still has them.
            QApplication::clipboard()->clear();
            QTest::mouseClick(Control<QPushButton>(window, "IDC_COPY"), Qt::LeftButton);
            QTRY_COMPARE(QApplication::clipboard()->text(), copied);
        });
    }

    // A drop larger than one piece: the box is given the output a piece at a time, and a
    // piece never ends inside a character or between the CR and the LF of a line end.
    void largeDropAcrossPieces_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("inside a character") << QByteArray("%C3%A4");
        QTest::newRow("between CR and LF") << QByteArray();
        QTest::newRow("a plain letter") << QByteArray("c");
    }

    void largeDropAcrossPieces() {
        QFETCH(QByteArray, tail);
        WithDialog([&](QWidget* window) {
            SetTemplate(window, QStringLiteral("%f\\r\\n"));
            const QByteArray list = NamesAcrossThePieceBoundary(tail);
            Drop(window, list);
            QString expected = QString::fromUtf8(QByteArray::fromPercentEncoding(list));
            expected.replace(QStringLiteral("file://"), QString());
            QTRY_COMPARE(QApplication::clipboard()->text(), expected);
            ExpectShownAsAWholeWrite(window, QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        });
    }

    // The box changed and nothing read it since (the user typed, the program replaced its
    // selection): writing the controls then gives the box the member's whole text, as a
    // whole-text write always did.
    void wholeTextWhenTheBoxChangedUnread_data() {
        QTest::addColumn<std::function<void(QWidget*)>>("change");
        QTest::newRow("typed by the user")
            << std::function<void(QWidget*)>([](QWidget* w) { TypeAtEnd(w, QStringLiteral("typed")); });
        QTest::newRow("pasted by the user") << std::function<void(QWidget*)>([](QWidget* w) {
            QApplication::clipboard()->setText(QStringLiteral("pasted\n"));
            OutputBox(w)->setFocus();
            QTest::keyClick(OutputBox(w), Qt::Key_V, Qt::ControlModifier);
        });
        QTest::newRow("written by the program, not through the exchange") << std::function<void(QWidget*)>(
            [](QWidget* w) { CWnd(OutputBox(w)).SetWindowText("written by the program\n"); });
        QTest::newRow("replaced through the accessibility interface") << std::function<void(QWidget*)>([](QWidget* w) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(OutputBox(w));
            box->editableTextInterface()->replaceText(0, 3, QStringLiteral("X"));
        });
    }

    void wholeTextWhenTheBoxChangedUnread() {
        QFETCH(std::function<void(QWidget*)>, change);
        WithDialogObject([&](CListerDlg& dialog, QWidget* window) {
            SetTemplate(window, QStringLiteral("%n\\r\\n"));
            Drop(window, Names(0, 300));
            QString list;
            for (int i = 0; i < 300; ++i) list += QStringLiteral("name-%1\n").arg(i);
            QCOMPARE(Output(window), list);
            change(window);
            QVERIFY(Output(window) != list);
            dialog.UpdateData(FALSE);
            ExpectShownAsAWholeWrite(window, list);
            // The exchange knows the box again: the next drop adds to it, CRs kept.
            Drop(window, Names(300, 1));
            ExpectShownAsAWholeWrite(window, list + QStringLiteral("name-300\n"));
            QTest::mouseClick(Control<QPushButton>(window, "IDC_COPY"), Qt::LeftButton);
            QTRY_COMPARE(
                QApplication::clipboard()->text(),
                QString(list + QStringLiteral("name-300\n")).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        });
    }

    // A drop of many lines lets the window's thread paint and answer while the box takes them;
    // a drop and a close that come meanwhile wait until the text is all there, in order: the
    // dialog ends by that close, with both drops on the clipboard.
    void longDropAnswersAndHoldsDropAndClose() {
        const int count = 200000;  // 8 MB of lines: far longer to add than the window waits
        bool answeredWhileAdding = false;
        QString outputAfterFirst;
        CListerDlg dialog;
        QTimer::singleShot(0, [&] {
            auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
            SetTemplate(window, QStringLiteral("%f\\n"));
            // A timer of 1 ms, not 0: that would be a queued call, which the drop's own runs first.
            QTimer::singleShot(1, window, [&, window] {
                answeredWhileAdding = txqt::AppendingText();
                Drop(window, Names(count, 1));
                window->close();
            });
            Drop(window, Names(0, count));
            outputAfterFirst = Output(window);
        });
        QTimer fallback;  // no hang if the close is lost
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { dialog.EndDialog(DialogResult::Failed); });
        fallback.start(20000);
        QCOMPARE(dialog.DoModal(), DialogResult::Cancel);
        QVERIFY(answeredWhileAdding);
        QCOMPARE(outputAfterFirst, Lines(0, count));
        QCOMPARE(QApplication::clipboard()->text(), Lines(0, count + 1));
    }

    // A template box whose text is unchanged is not written, however long: its caret and
    // selection stay where the user left them across a drop.
    void longTemplateNotRewritten() {
        WithDialog([](QWidget* window) {
            auto* format = Control<QLineEdit>(window, "IDC_FORMAT");
            const QString longTemplate = QString(300, QLatin1Char('-')) + QStringLiteral("%n\\n");
            format->setText(longTemplate);
            format->setSelection(10, 5);
            Drop(window, "file:///x/a.txt\r\n");
            QCOMPARE(Output(window), QString(300, QLatin1Char('-')) + QStringLiteral("a\n"));
            QCOMPARE(format->text(), longTemplate);
            QCOMPARE(format->selectionStart(), 10);
            QCOMPARE(format->selectedText(), QStringLiteral("-----"));
        });
    }
};

QTEST_MAIN(DropOntoListTest)
#include "DropOntoList_test.moc"
