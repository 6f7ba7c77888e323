// The dialog builder on its own (Qt Test, offscreen): dialog units to pixels by Windows'
// rounding, and the main dialog built from its description with every control named, placed
// and set up as DialogBuilder.h promises, found by id and by name, with a Windows dialog's
// keyboard; and the Insert menu built from its description.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <functional>

#include <QMenu>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "DialogBuilder.h"
#include "DialogTemplate.h"
#include "MenuBuilder.h"
#include "res/resource.h"

using txqt::ControlKind;

class DialogBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void unitsToPixels_data() {
        QTest::addColumn<QRect>("units");
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QRect>("pixels");
        // MS Sans Serif 8 at 96 dpi has base units 6 x 13: the main dialog is 357 x 224.
        QTest::newRow("dialog, Windows' font") << QRect(0, 0, 238, 138) << QSize(6, 13) << QRect(0, 0, 357, 224);
        QTest::newRow("dialog, DejaVu Sans") << QRect(0, 0, 238, 138) << QSize(7, 13) << QRect(0, 0, 417, 224);
        QTest::newRow("output box") << QRect(13, 18, 212, 38) << QSize(7, 13) << QRect(23, 29, 371, 62);
        // Halves round up; each edge on its own, so width 1 can become 2 pixels or 1.
        QTest::newRow("half rounds up") << QRect(2, 4, 2, 4) << QSize(6, 13) << QRect(3, 7, 3, 6);
        QTest::newRow("edges rounded apart") << QRect(1, 1, 1, 1) << QSize(6, 13) << QRect(2, 2, 1, 1);
    }

    void unitsToPixels() {
        QFETCH(QRect, units);
        QFETCH(QSize, base);
        QFETCH(QRect, pixels);
        QCOMPARE(txqt::DialogUnitsToPixels(units, base), pixels);
    }

    void buildsEveryControlFromTheDescription() {
        const txqt::DialogTemplate& lister = txqt::ListerDialogTemplate();
        QWidget dialog;
        txqt::BuildDialog(lister, &dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("IDD_LISTER_DIALOG"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarnix v1.0"));
        const QSize base = txqt::DialogBaseUnits(dialog.font());
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.minimumSize(), txqt::DialogUnitsToPixels(QRect(0, 0, lister.cx, lister.cy), base).size());

        // Children come in stacking order, bottom first: the group boxes, then the controls
        // in the description's (tab) order.
        const QList<QWidget*> children = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), static_cast<qsizetype>(lister.controls.size()));
        QList<const txqt::ControlTemplate*> expected;
        for (const auto& control : lister.controls)
            if (control.kind == ControlKind::GROUP) expected.append(&control);
        for (const auto& control : lister.controls)
            if (control.kind != ControlKind::GROUP) expected.append(&control);
        for (qsizetype i = 0; i < children.size(); ++i) {
            const txqt::ControlTemplate& control = *expected[i];
            QWidget* widget = children[i];
            QCOMPARE(widget->objectName(), QString::fromUtf8(control.idName));
            QCOMPARE(widget->geometry(),
                     txqt::DialogUnitsToPixels(QRect(control.x, control.y, control.cx, control.cy), base));
        }
    }

    void controlsHaveTheirKindsAndNames() {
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

    void findsControlsByIdAndName_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("output") << IDC_OUTPUT << QStringLiteral("IDC_OUTPUT");
        QTest::newRow("format") << IDC_FORMAT << QStringLiteral("IDC_FORMAT");
        QTest::newRow("run") << IDC_RUN << QStringLiteral("IDC_RUN");
        QTest::newRow("always on top") << IDC_ALWAYS_ON_TOP << QStringLiteral("IDC_ALWAYS_ON_TOP");
        QTest::newRow("web help") << IDC_WEB_HELP << QStringLiteral("IDC_WEB_HELP");
    }

    void findsControlsByIdAndName() {
        QFETCH(int, id);
        QFETCH(QString, name);
        QWidget dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        QWidget* byId = txqt::FindControl(&dialog, id);
        QVERIFY(byId);
        QCOMPARE(byId, txqt::FindControl(&dialog, name));
        QCOMPARE(byId->objectName(), name);
    }

    void findsNothingForUnknownOrStaticIds() {
        QWidget dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        QVERIFY(!txqt::FindControl(&dialog, IDC_STATIC));
        QVERIFY(!txqt::FindControl(&dialog, 4242));
        QVERIFY(!txqt::FindControl(&dialog, QStringLiteral("IDC_NOTHING")));
    }

    void captionIsTheProgramsName() {
        QWidget dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarnix v1.0"));
    }

    // Tab visits every control that takes the focus in the description's order, from the
    // last back to the first.
    void tabOrderIsTheTemplateOrder() {
        QDialog dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        QStringList expected;
        for (const auto& control : txqt::ListerDialogTemplate().controls)
            if (control.kind != ControlKind::GROUP) expected.append(QString::fromUtf8(control.idName));
        QWidget* first = txqt::FindControl(&dialog, expected.first());
        QStringList visited;
        QWidget* widget = first;
        do {
            if (widget->focusPolicy() & Qt::TabFocus) visited.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != first);
        QCOMPARE(visited, expected);
    }

    // Which key in which control closes the window, as the Windows dialog does: Enter means
    // OK in the one-line box and on a check box, a new line in the output box; Escape cancels.
    void keysCloseAsInAWindowsDialog_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");  // -1: still open
        QTest::addColumn<QString>("outputAfter");
        QTest::newRow("Enter in the template box")
            << "IDC_FORMAT" << int(Qt::Key_Return) << int(QDialog::Accepted) << "";
        QTest::newRow("keypad Enter in the template box")
            << "IDC_FORMAT" << int(Qt::Key_Enter) << int(QDialog::Accepted) << "";
        QTest::newRow("Enter on a check box")
            << "IDC_UNIX_SLASHES" << int(Qt::Key_Return) << int(QDialog::Accepted) << "";
        QTest::newRow("Enter in the output box") << "IDC_OUTPUT" << int(Qt::Key_Return) << -1 << "\n";
        QTest::newRow("Escape in the output box")
            << "IDC_OUTPUT" << int(Qt::Key_Escape) << int(QDialog::Rejected) << "";
        QTest::newRow("Escape in the template box")
            << "IDC_FORMAT" << int(Qt::Key_Escape) << int(QDialog::Rejected) << "";
        QTest::newRow("Escape on a button") << "IDC_SAVE" << int(Qt::Key_Escape) << int(QDialog::Rejected) << "";
    }

    void keysCloseAsInAWindowsDialog() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(QString, outputAfter);
        QDialog dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        int finished = -1;
        connect(&dialog, &QDialog::finished, this, [&finished](int r) { finished = r; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* target = txqt::FindControl(&dialog, control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(finished, result);
        QCOMPARE(dialog.isVisible(), result == -1);
        auto* output = dialog.findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        QCOMPARE(output->toPlainText(), outputAfter);
    }

    // Enter on a push button presses that button and nothing else.
    void enterOnAButtonPressesIt() {
        QDialog dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("IDC_COPY"));
        int clicks = 0;
        connect(copy, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QVERIFY(dialog.isVisible());
    }

    // regression: the template box dropped its selection when a click on a button took the
    // focus, so that Insert put its text at the caret instead of over the selection. Both
    // directions of a selection are kept.
    void oneLineEditKeepsItsSelectionWhenItLosesTheFocus_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("forwards") << 2 << 4;
        QTest::newRow("backwards") << 6 << -4;
    }

    void oneLineEditKeepsItsSelectionWhenItLosesTheFocus() {
        QFETCH(int, start);
        QFETCH(int, length);
        QDialog dialog;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog);
        auto* format = dialog.findChild<QLineEdit*>(QStringLiteral("IDC_FORMAT"));
        format->setText(QStringLiteral("%f\\r\\n"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        format->setFocus();
        format->setSelection(start, length);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("IDC_INSERT_SPECIAL")), Qt::LeftButton);
        QTRY_VERIFY(!format->hasFocus());
        QCOMPARE(format->selectedText(), QStringLiteral("\\r\\n"));
        QCOMPARE(format->cursorPosition(), start + length);
    }

    // The back end can route the keys to its own commands instead.
    void keysReachTheGivenCommands() {
        QWidget dialog;
        int ok = 0, cancel = 0;
        txqt::BuildDialog(txqt::ListerDialogTemplate(), &dialog, {[&ok] { ++ok; }, [&cancel] { ++cancel; }});
        QWidget* format = txqt::FindControl(&dialog, IDC_FORMAT);
        QTest::keyClick(format, Qt::Key_Return);
        QTest::keyClick(format, Qt::Key_Escape);
        QTest::keyClick(format, Qt::Key_Return, Qt::ShiftModifier);  // not OK: no plain Enter
        QCOMPARE(ok, 1);
        QCOMPARE(cancel, 1);
    }

    void insertMenuFollowsItsDescription() {
        QWidget parent;
        QMenu* menu = txqt::BuildMenu(txqt::InsertMenuTemplate(), &parent);
        QCOMPARE(menu->parent(), &parent);
        QCOMPARE(menu->objectName(), QStringLiteral("IDR_INSERT_MENU"));
        // A submenu's entries follow its label, each marked "  ".
        QStringList got;
        std::function<void(QMenu*, const QString&)> list = [&](QMenu* popup, const QString& indent) {
            for (QAction* action : popup->actions()) {
                if (action->isSeparator()) {
                    got.append(indent + QStringLiteral("-"));
                } else if (action->menu()) {
                    got.append(indent + action->text() + QStringLiteral(" >"));
                    list(action->menu(), indent + QStringLiteral("  "));
                } else {
                    QCOMPARE(action->property(txqt::kResourceIdProperty), action->data());
                    got.append(indent + QStringLiteral("%1 %2 %3")
                                            .arg(action->data().toInt())
                                            .arg(action->objectName(), action->text()));
                }
            }
        };
        list(menu, QString());
        const QStringList expected = {
            QStringLiteral("%1 ID_INSERT_FULLNAME Whole file name").arg(ID_INSERT_FULLNAME),
            QStringLiteral("%1 ID_INSERT_DRIVE Drive").arg(ID_INSERT_DRIVE),
            QStringLiteral("%1 ID_INSERT_PATH Path").arg(ID_INSERT_PATH),
            QStringLiteral("%1 ID_INSERT_NAME Name").arg(ID_INSERT_NAME),
            QStringLiteral("%1 ID_INSERT_EXT Extension").arg(ID_INSERT_EXT),
            QStringLiteral("%1 ID_INSERT_COUNT File count").arg(ID_INSERT_COUNT),
            QStringLiteral("-"),
            QStringLiteral("%1 ID_INSERT_CR Carriage return").arg(ID_INSERT_CR),
            QStringLiteral("%1 ID_INSERT_LF Line feed").arg(ID_INSERT_LF),
            QStringLiteral("%1 ID_INSERT_TAB Tab").arg(ID_INSERT_TAB),
            QStringLiteral("%1 ID_INSERT_BACKSLASH \\ (backslash)").arg(ID_INSERT_BACKSLASH),
            QStringLiteral("-"),
            QStringLiteral("%1 ID_INSERT_HTML_PICTURES HTML Pictures").arg(ID_INSERT_HTML_PICTURES),
            QStringLiteral("%1 ID_INSERT_HTML_LINKS HTML Links").arg(ID_INSERT_HTML_LINKS),
            QStringLiteral("-"),
            QStringLiteral("Quoted >"),
            QStringLiteral("  %1 ID_INSERT_QUOTED_RUN For Run's interpreter").arg(ID_INSERT_QUOTED_RUN),
            QStringLiteral("  %1 ID_INSERT_QUOTED_POWERSHELL For PowerShell").arg(ID_INSERT_QUOTED_POWERSHELL),
            QStringLiteral("  %1 ID_INSERT_QUOTED_HTML As HTML text").arg(ID_INSERT_QUOTED_HTML),
            QStringLiteral("  %1 ID_INSERT_QUOTED_URL As a URL").arg(ID_INSERT_QUOTED_URL),
            QStringLiteral("  %1 ID_INSERT_QUOTED_FILE_URL As a file URL").arg(ID_INSERT_QUOTED_FILE_URL),
            QStringLiteral("  %1 ID_INSERT_QUOTED_JSON As a JSON string").arg(ID_INSERT_QUOTED_JSON),
            QStringLiteral("  -"),
            QStringLiteral("  %1 ID_INSERT_QUOTED_HTML_PICTURES HTML Pictures").arg(ID_INSERT_QUOTED_HTML_PICTURES),
            QStringLiteral("  %1 ID_INSERT_QUOTED_HTML_LINKS HTML Links").arg(ID_INSERT_QUOTED_HTML_LINKS),
            QStringLiteral("File facts >"),
            QStringLiteral("  %1 ID_INSERT_FACT_SIZE Size").arg(ID_INSERT_FACT_SIZE),
            QStringLiteral("  %1 ID_INSERT_FACT_SIZE_READABLE Size, readable").arg(ID_INSERT_FACT_SIZE_READABLE),
            QStringLiteral("  %1 ID_INSERT_FACT_MODIFIED Modified").arg(ID_INSERT_FACT_MODIFIED),
            QStringLiteral("  %1 ID_INSERT_FACT_MODIFIED_DATE Modified date").arg(ID_INSERT_FACT_MODIFIED_DATE),
            QStringLiteral("  %1 ID_INSERT_FACT_CREATED Created").arg(ID_INSERT_FACT_CREATED),
            QStringLiteral("  %1 ID_INSERT_FACT_SHA256 SHA-256").arg(ID_INSERT_FACT_SHA256),
            QStringLiteral("  %1 ID_INSERT_FACT_FOLDER_NAME Folder name").arg(ID_INSERT_FACT_FOLDER_NAME),
            QStringLiteral("  %1 ID_INSERT_FACT_RELATIVE_PATH Relative path").arg(ID_INSERT_FACT_RELATIVE_PATH),
        };
        QCOMPARE(got, expected);
    }
};

QTEST_MAIN(DialogBuilderTest)
#include "DialogBuilder_test.moc"
