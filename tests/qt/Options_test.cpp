// The window's two options on the real Qt widgets (offscreen platform): the popup a right click
// on the window outside its boxes opens, or Shift+F10 and the Menu key on a button or check box,
// its check marks, and a choice switching the option; the boxes keep their own menus.
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "DialogHarness.h"

namespace {

using Flags = std::pair<int32_t, int32_t>;  // sort each drop, list folder files

// The options as the drop reads them: the list state the dialog keeps.
struct OptionsOf : CListerDlg {
    static Flags Read(const CListerDlg& dialog) {
        const ListState& list = dialog;
        return {list.m_bSortEachDrop, list.m_bListFolderFiles};
    }
};

// What a popup shows: each entry's label, "[x] " before a checked one, "[ ] " before one that
// can be checked.
QStringList Shown(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isCheckable() ? action->isChecked() ? "[x] " : "[ ] " : "") + action->text();
    return entries;
}

QStringList Options(bool sort, bool list) {
    return {(sort ? "[x] " : "[ ] ") + QStringLiteral("Sort each &drop by name"),
            (list ? "[x] " : "[ ] ") + QStringLiteral("&List files inside dropped folders")};
}

// Where in the window a right click lands, in the window's coordinates.
QPoint PointIn(QWidget* window, const QString& where) {
    if (where == QLatin1String("background")) {
        const QPoint corner(2, window->height() - 2);  // below the check boxes, left of them
        return window->childAt(corner) ? QPoint(-1, -1) : corner;
    }
    if (where == QLatin1String("group box")) {
        // Inside the "Format control" frame, above its edit.
        for (QGroupBox* group : window->findChildren<QGroupBox*>())
            if (group->title() == QLatin1String("Format control")) return group->geometry().topLeft() + QPoint(4, 4);
        return QPoint(-1, -1);
    }
    const QWidget* control = window->findChild<QWidget*>(where);
    return control ? control->geometry().center() : QPoint(-1, -1);
}

// A right click at `at`, as the platform delivers one (a press and a release on the window,
// which Qt turns into a context menu request for the widget under the pointer).
void RightClick(QWidget* window, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
}

// Opens the options with a right click on the window's background, and chooses `entry` there,
// by a click on it or by keys (Down from nothing chosen to it, then Enter).
void Choose(QWidget* window, const QString& entry, bool byClick) {
    AnswerPopup([entry, byClick](QMenu* menu) {
        const QList<QAction*> actions = menu->actions();
        QAction* action = menu->findChild<QAction*>(entry);
        QVERIFY(action);
        if (byClick) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        } else {
            for (qsizetype i = 0; i <= actions.indexOf(action); ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    RightClick(window, PointIn(window, QStringLiteral("background")));
}

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void rightClickOpensTheOptionsAtThePointer_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("the window's background") << QStringLiteral("background");
        QTest::newRow("a group box's frame") << QStringLiteral("group box");
        QTest::newRow("a button") << QStringLiteral("IDC_CLEAR");
        QTest::newRow("a check box") << QStringLiteral("IDC_ALWAYS_ON_TOP");
    }

    void rightClickOpensTheOptionsAtThePointer() {
        QFETCH(QString, where);
        WithDialogObject([&](CListerDlg& dialog, QWidget* window) {
            const QPoint at = PointIn(window, where);
            QVERIFY2(at != QPoint(-1, -1), "no such place");
            QStringList shown;
            QPoint menuAt;
            AnswerPopup([&](QMenu* menu) {
                shown = Shown(menu);
                menuAt = menu->pos();
                menu->close();
            });
            RightClick(window, at);
            QTRY_COMPARE(shown, Options(false, false));
            QCOMPARE(menuAt, window->mapToGlobal(at));
            // Opening and closing changes nothing, and the check box under the click stays.
            QCOMPARE(OptionsOf::Read(dialog), Flags(0, 0));
            QVERIFY(Control<QCheckBox>(window, "IDC_ALWAYS_ON_TOP")->isChecked());
        });
    }

    // Each option chosen by a click and by keys: on, shown checked the next time, off again;
    // the other option stays as it was.
    void choiceSwitchesTheOptionAndItsCheckMark_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<Flags>("on");
        QTest::newRow("sort, clicked") << QStringLiteral("ID_OPTIONS_SORT_EACH_DROP") << true << Flags(1, 0);
        QTest::newRow("sort, by keys") << QStringLiteral("ID_OPTIONS_SORT_EACH_DROP") << false << Flags(1, 0);
        QTest::newRow("folders, clicked") << QStringLiteral("ID_OPTIONS_LIST_FOLDER_FILES") << true << Flags(0, 1);
        QTest::newRow("folders, by keys") << QStringLiteral("ID_OPTIONS_LIST_FOLDER_FILES") << false << Flags(0, 1);
    }

    void choiceSwitchesTheOptionAndItsCheckMark() {
        QFETCH(QString, entry);
        QFETCH(bool, byClick);
        QFETCH(Flags, on);
        WithDialogObject([&](CListerDlg& dialog, QWidget* window) {
            Choose(window, entry, byClick);
            QTRY_COMPARE(OptionsOf::Read(dialog), on);
            QStringList shown;
            AnswerPopup([&](QMenu* menu) {
                shown = Shown(menu);
                menu->close();
            });
            RightClick(window, PointIn(window, QStringLiteral("background")));
            QTRY_COMPARE(shown, Options(on.first != 0, on.second != 0));
            Choose(window, entry, byClick);
            QTRY_COMPARE(OptionsOf::Read(dialog), Flags(0, 0));
        });
    }

    // Both options on at once, each shown checked.
    void bothOptionsShowTheirStates() {
        WithDialogObject([&](CListerDlg& dialog, QWidget* window) {
            Choose(window, QStringLiteral("ID_OPTIONS_LIST_FOLDER_FILES"), true);
            QTRY_COMPARE(OptionsOf::Read(dialog), Flags(0, 1));
            Choose(window, QStringLiteral("ID_OPTIONS_SORT_EACH_DROP"), false);
            QTRY_COMPARE(OptionsOf::Read(dialog), Flags(1, 1));
            QStringList shown;
            AnswerPopup([&](QMenu* menu) {
                shown = Shown(menu);
                menu->close();
            });
            RightClick(window, PointIn(window, QStringLiteral("IDC_SAVE")));
            QTRY_COMPARE(shown, Options(true, true));
        });
    }

    // Shift+F10 and the Menu key on a focused button or check box open the options below it;
    // the key does not press the button or toggle the box.
    void keysOnAFocusedControlOpenTheOptionsThere_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10 on Clear")
            << QStringLiteral("IDC_CLEAR") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key on Clear") << QStringLiteral("IDC_CLEAR") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10 on UNIX Slashes")
            << QStringLiteral("IDC_UNIX_SLASHES") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key on UNIX Slashes")
            << QStringLiteral("IDC_UNIX_SLASHES") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }

    void keysOnAFocusedControlOpenTheOptionsThere() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WithDialog([&](QWidget* window) {
            Control<QPlainTextEdit>(window, "IDC_OUTPUT")->setPlainText(QStringLiteral("kept\n"));
            auto* button = window->findChild<QAbstractButton*>(control);
            button->setFocus();
            QStringList shown;
            QPoint menuAt;
            AnswerPopup([&](QMenu* menu) {
                shown = Shown(menu);
                menuAt = menu->pos();
                QTest::keyClick(menu, Qt::Key_Escape);
            });
            QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_COMPARE(shown, Options(false, false));
            QCOMPARE(menuAt, button->mapToGlobal(QPoint(0, button->height())));
            QVERIFY(!Control<QCheckBox>(window, "IDC_UNIX_SLASHES")->isChecked());
            QCOMPARE(Output(window), QStringLiteral("kept\n"));  // Clear was not pressed
        });
    }

    // The template box and the output box keep their own context menus.
    void boxesKeepTheirOwnMenus_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("template box") << QStringLiteral("IDC_FORMAT");
        QTest::newRow("output box") << QStringLiteral("IDC_OUTPUT");
    }

    void boxesKeepTheirOwnMenus() {
        QFETCH(QString, box);
        WithDialog([&](QWidget* window) {
            QWidget* edit = window->findChild<QWidget*>(box);
            QStringList shown;
            AnswerPopup([&](QMenu* menu) {
                shown = Shown(menu);
                menu->close();
            });
            // The click lands on the edit's viewport, as the pointer would.
            RightClick(window, edit->geometry().center());
            QTRY_VERIFY(!shown.isEmpty());
            QVERIFY2(!shown.filter(QStringLiteral("Select All")).isEmpty(), qPrintable(shown.join(u'|')));
            for (const QString& option : Options(false, false)) QVERIFY(!shown.contains(option));
        });
    }
};

QTEST_MAIN(OptionsTest)
#include "Options_test.moc"
