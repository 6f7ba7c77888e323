// The dialog builder on its own (Qt Test, offscreen): dialog units to pixels by Windows'
// rounding, and the main dialog built from its description with every control named, placed
// and set up as DefDialog.h promises.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "DefDialog.h"
#include "DialogTemplate.h"

using txqt::ControlKind;

class DefDialogTest : public QObject {
    Q_OBJECT

private slots:
    void unitsToPixels_data()
    {
        QTest::addColumn<QRect>("units");
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QRect>("pixels");
        // MS Sans Serif 8 at 96 dpi has base units 6 x 13: the main dialog is 357 x 224.
        QTest::newRow("dialog, Windows' font") << QRect(0, 0, 238, 138) << QSize(6, 13)
                                               << QRect(0, 0, 357, 224);
        QTest::newRow("dialog, DejaVu Sans") << QRect(0, 0, 238, 138) << QSize(7, 13)
                                             << QRect(0, 0, 417, 224);
        QTest::newRow("output box") << QRect(13, 18, 212, 38) << QSize(7, 13)
                                    << QRect(23, 29, 371, 62);
        // Halves round up; each edge on its own, so width 1 can become 2 pixels or 1.
        QTest::newRow("half rounds up") << QRect(2, 4, 2, 4) << QSize(6, 13)
                                        << QRect(3, 7, 3, 6);
        QTest::newRow("edges rounded apart") << QRect(1, 1, 1, 1) << QSize(6, 13)
                                             << QRect(2, 2, 1, 1);
    }

    void unitsToPixels()
    {
        QFETCH(QRect, units);
        QFETCH(QSize, base);
        QFETCH(QRect, pixels);
        QCOMPARE(txqt::DialogUnitsToPixels(units, base), pixels);
    }

    void buildsEveryControlFromTheDescription()
    {
        const txqt::DialogTemplate& lister = txqt::ListerDialogTemplate();
        QWidget dialog;
        txqt::BuildDialog(lister, &dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("IDD_LISTER_DIALOG"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarnix v1.0"));
        const QSize base = txqt::DialogBaseUnits(dialog.font());
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.minimumSize(),
                 txqt::DialogUnitsToPixels(QRect(0, 0, lister.cx, lister.cy), base).size());

        // Children come in stacking order, bottom first: the group boxes, then the controls
        // in the description's (tab) order.
        const QList<QWidget*> children = dialog.findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), static_cast<qsizetype>(lister.controls.size()));
        QList<const txqt::ControlTemplate*> expected;
        for (const auto& control : lister.controls)
            if (control.kind == ControlKind::GROUP)
                expected.append(&control);
        for (const auto& control : lister.controls)
            if (control.kind != ControlKind::GROUP)
                expected.append(&control);
        for (qsizetype i = 0; i < children.size(); ++i) {
            const txqt::ControlTemplate& control = *expected[i];
            QWidget* widget = children[i];
            QCOMPARE(widget->objectName(), QString::fromUtf8(control.idName));
            QCOMPARE(widget->geometry(), txqt::DialogUnitsToPixels(
                QRect(control.x, control.y, control.cx, control.cy), base));
        }
    }

    void controlsHaveTheirKindsAndNames()
    {
        QWidget dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        auto* output = dialog.findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        auto* format = dialog.findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"));
        QVERIFY(output && format);
        QCOMPARE(output->accessibleName(), QStringLiteral("Drop files here"));
        QCOMPARE(format->accessibleName(), QStringLiteral("Format control"));
        // Drops on an edit go on to the window.
        QVERIFY(!output->acceptDrops() && !output->viewport()->acceptDrops());
        QVERIFY(!format->acceptDrops());
        QCOMPARE(output->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(output->tabChangesFocus());
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("IDC_INSERT_SPECIAL"))->text(),
                 QStringLiteral("Insert special..."));
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("IDC_ALWAYS_ON_TOP"))->text(),
                 QStringLiteral("Always on top"));
        QCOMPARE(dialog.findChildren<QGroupBox*>(QStringLiteral("IDC_STATIC")).size(), 2);
    }
};

QTEST_MAIN(DefDialogTest)
#include "DefDialog_test.moc"
