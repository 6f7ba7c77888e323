// Qt's own windows that the main dialog opens (Save As, Run's folder chooser, a message box)
// are in the desktop's normal font, not the main dialog's small one from its template: the
// test gives the application a font of its own, as a desktop does, and compares.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "DialogHarness.h"

class OwnedDialogFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_desktop = QFont(QStringLiteral("DejaVu Sans"));
        m_desktop.setPointSize(13);
        QApplication::setFont(m_desktop);
    }

    void ownedWindowsUseTheDesktopsFont_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("drop");
        QTest::newRow("Save As") << "IDC_SAVE" << QString() << QByteArray();
        QTest::newRow("folder chooser") << "IDC_RUN" << QString() << QByteArray();
        // A name the cmd form cannot write is named in a message box.
        QTest::newRow("message box") << QString() << "%[cmd:f]\\n" << QByteArray("file:///t/say%20%22hi%22.txt\r\n");
    }

    void ownedWindowsUseTheDesktopsFont() {
        QFETCH(QString, button);
        QFETCH(QString, format);
        QFETCH(QByteArray, drop);
        QFont main, owned, ownedText;
        bool shown = false;
        WithDialog([&](QWidget* window) {
            main = window->font();
            AnswerNextModal<QDialog>([&](QDialog* dialog) {
                owned = dialog->font();
                // What it shows: a file dialog's name box, a message box's text.
                const QList<QWidget*> texts = dialog->findChildren<QWidget*>(QStringLiteral("fileNameEdit")) +
                                              dialog->findChildren<QWidget*>(QStringLiteral("qt_msgbox_label"));
                shown = !texts.isEmpty();
                if (shown) ownedText = texts.first()->font();
                dialog->reject();
            });
            if (!format.isEmpty()) Control<QLineEdit>(window, "IDC_FORMAT")->setText(format);
            if (!drop.isEmpty()) Drop(window, drop);
            if (!button.isEmpty()) QTest::mouseClick(Control<QPushButton>(window, qPrintable(button)), Qt::LeftButton);
        });
        QVERIFY2(shown, "no owned window with a name box or a message");
        QCOMPARE(main.pointSize(), 8);  // the template's font, as the main dialog's controls have it
        for (const QFont& font : {owned, ownedText}) {
            QCOMPARE(font.family(), m_desktop.family());
            QCOMPARE(font.pointSize(), m_desktop.pointSize());
        }
    }

private:
    QFont m_desktop;
};

QTEST_MAIN(OwnedDialogFontTest)
#include "OwnedDialogFont_test.moc"
