// A dialog and a menu that are not the program's, registered by this test alone, shown and
// driven through the layer on the real Qt widgets (offscreen): the back end builds whatever it
// is handed by id, so a new dialog or menu needs no change to it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/Resources.h"

namespace {

enum : int {
    IDD_TEST = 300,
    IDC_NAME = 3001,
    IDC_LOUD = 3002,
    IDC_GREET = 3003,
    IDC_MENU = 3004,
    IDR_TEST_MENU = 310,
    ID_TEST_WAVE = 3101,
    ID_TEST_BOW = 3102,
    ID_TEST_NOD = 3103,
    IDD_NEVER_REGISTERED = 399,
};

const DialogTemplate kTestDialog{IDD_TEST,
                                 "IDD_TEST",
                                 180,
                                 60,
                                 "Greeter",
                                 "MS Sans Serif",
                                 8,
                                 {
                                     {ControlKind::EDIT, IDC_NAME, "IDC_NAME", "", 7, 7, 100, 14},
                                     {ControlKind::CHECK, IDC_LOUD, "IDC_LOUD", "Loud", 7, 25, 60, 10},
                                     {ControlKind::BUTTON, IDC_GREET, "IDC_GREET", "Greet", 112, 7, 60, 14},
                                     {ControlKind::BUTTON, IDC_MENU, "IDC_MENU", "More...", 112, 25, 60, 14},
                                 }};

const MenuTemplate kTestMenu{IDR_TEST_MENU,
                             "IDR_TEST_MENU",
                             "Gestures",
                             {
                                 {ID_TEST_WAVE, "ID_TEST_WAVE", "Wave", MenuItemTemplate::Kind::Command},
                                 {0, "", "", MenuItemTemplate::Kind::Separator},
                                 {0, "", "Polite", MenuItemTemplate::Kind::SubmenuStart},
                                 {ID_TEST_BOW, "ID_TEST_BOW", "Bow", MenuItemTemplate::Kind::Command},
                                 {0, "", "", MenuItemTemplate::Kind::SubmenuEnd},
                             }};

// A dialog written as the program's own are: data exchange, a message map, short handlers.
class CGreeterDlg : public CDialog {
public:
    CGreeterDlg() : CDialog(IDD_TEST) {}

    std::string m_strName = "world";
    BOOL m_bLoud = FALSE;
    std::string m_strSaid;  // what the handlers did, in order

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_MENU, m_btnMenu);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Check(pDX, IDC_LOUD, m_bLoud);
    }

    void Greet() {
        UpdateData(TRUE);
        m_strSaid += (m_bLoud ? "HELLO " : "hello ") + m_strName + ";";
    }
    void ShowMenu() {
        CRect button;
        m_btnMenu.GetWindowRect(&button);
        CMenu menu;
        if (menu.LoadMenu(IDR_TEST_MENU))
            if (CMenu* popup = menu.GetSubMenu(0))
                popup->TrackPopupMenu(CMenu::TrackButtons::Left, button.left, button.bottom, this);
    }
    void Wave() { m_strSaid += "wave;"; }
    void Bow() { m_strSaid += "bow;"; }
    void Nod() { m_strSaid += "nod;"; }

    // Says where the menu was asked for, then shows the test menu there, changed as a program
    // changes a loaded menu: Wave checked, and a checked Nod appended below a separator.
    void OnContextMenu(CWnd* pWnd, CPoint point) {
        m_strSaid += pWnd == this ? "window" : pWnd->m_hWnd == GetDlgItem(IDC_GREET).m_hWnd ? "greet" : "other";
        m_strSaid += point.x == -1 && point.y == -1 ? " by keys;" : " by pointer;";
        CMenu menu;
        CMenu* popup = menu.LoadMenu(IDR_TEST_MENU) ? menu.GetSubMenu(0) : nullptr;
        if (!popup) return;
        m_nCheckedBefore = popup->CheckMenuItem(ID_TEST_WAVE, CMenu::kByCommand | CMenu::kChecked);
        popup->AppendMenu(CMenu::kSeparator);
        popup->AppendMenu(CMenu::kString | CMenu::kChecked, ID_TEST_NOD, "Nod");
        if (point.x == -1 && point.y == -1) {
            CRect rect;
            pWnd->GetWindowRect(&rect);
            point = CPoint{rect.left, rect.bottom};
        }
        popup->TrackPopupMenu(CMenu::TrackButtons::LeftOrRight, point.x, point.y, this);
    }

public:
    int m_nCheckedBefore = -2;

    DECLARE_MESSAGE_MAP()

private:
    CButton m_btnMenu;
};

BEGIN_MESSAGE_MAP(CGreeterDlg, CDialog)
ON_BN_CLICKED(IDC_GREET, Greet)
ON_BN_CLICKED(IDC_MENU, ShowMenu)
ON_COMMAND(ID_TEST_WAVE, Wave)
ON_COMMAND(ID_TEST_BOW, Bow)
ON_COMMAND(ID_TEST_NOD, Nod)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// Runs `answer` on the popup menu once it is shown.
void AnswerPopup(const std::function<void(QMenu*)>& answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(menu);
        }
    });
    timer->start();
}

}  // namespace

class RegisteredDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources({&kTestDialog}, {&kTestMenu}); }

    // The window is the registered table: its caption and controls; the members are written
    // into the controls; a click, a typed name and a check box reach the handlers.
    void dialogIsBuiltAndDriven() {
        CGreeterDlg dialog;
        QTimer::singleShot(0, [&] {
            auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
            QCOMPARE(window->windowTitle(), QStringLiteral("Greeter"));
            auto* name = window->findChild<QLineEdit*>(QStringLiteral("IDC_NAME"));
            auto* loud = window->findChild<QCheckBox*>(QStringLiteral("IDC_LOUD"));
            auto* greet = window->findChild<QPushButton*>(QStringLiteral("IDC_GREET"));
            QVERIFY(name && loud && greet);
            QCOMPARE(name->text(), QStringLiteral("world"));
            QCOMPARE(greet->text(), QStringLiteral("Greet"));
            QTest::mouseClick(greet, Qt::LeftButton);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("you"));
            QTest::mouseClick(loud, Qt::LeftButton, Qt::NoModifier, QPoint(5, loud->height() / 2));
            QTest::mouseClick(greet, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_Escape);
        });
        QCOMPARE(dialog.DoModal(), DialogResult::Cancel);
        QCOMPARE(dialog.m_strSaid, std::string("hello world;HELLO you;"));
    }

    // The registered menu pops up from the dialog's handler; its entries, the submenu's too,
    // reach the dialog's message map as menu commands.
    void menuIsBuiltAndChosenFrom() {
        CGreeterDlg dialog;
        QString title;
        QStringList entries;
        QTimer::singleShot(0, [&] {
            auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
            auto* more = window->findChild<QPushButton*>(QStringLiteral("IDC_MENU"));
            AnswerPopup([&](QMenu* menu) {
                for (QAction* action : menu->actions()) entries.append(action->text());
                menu->setActiveAction(menu->findChild<QAction*>(QStringLiteral("ID_TEST_WAVE")));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseClick(more, Qt::LeftButton);
            AnswerPopup([&](QMenu* menu) {
                menu->setActiveAction(menu->actions().constLast());
                AnswerPopup([&](QMenu* submenu) {
                    title = submenu->title();
                    submenu->setActiveAction(submenu->findChild<QAction*>(QStringLiteral("ID_TEST_BOW")));
                    QTest::keyClick(submenu, Qt::Key_Return);
                });
                QTest::keyClick(menu, Qt::Key_Right);
            });
            QTest::mouseClick(more, Qt::LeftButton);
            QTRY_COMPARE(dialog.m_strSaid, std::string("wave;bow;"));
            dialog.EndDialog(DialogResult::Ok);
        });
        QCOMPARE(dialog.DoModal(), DialogResult::Ok);
        QCOMPARE(entries, (QStringList{QStringLiteral("Wave"), QString(), QStringLiteral("Polite")}));
        QCOMPARE(title, QStringLiteral("Polite"));
    }

    // A loaded menu's entries by position, a submenu counting as one, and by command id, the
    // submenu's searched too; check marks set and cleared, reporting the state before.
    void menuEntriesAreCountedNamedAndChecked() {
        CMenu menu;
        QVERIFY(menu.LoadMenu(IDR_TEST_MENU));
        QCOMPARE(menu.GetMenuItemCount(), 1);  // the bar holds the one popup
        CMenu* popup = menu.GetSubMenu(0);
        QVERIFY(popup);
        QCOMPARE(popup->GetMenuItemCount(), 3);
        QCOMPARE(popup->GetMenuItemID(0), UINT(ID_TEST_WAVE));
        QCOMPARE(popup->GetMenuItemID(1), UINT(0));   // the separator
        QCOMPARE(popup->GetMenuItemID(2), UINT(-1));  // the submenu
        QCOMPARE(popup->GetMenuItemID(3), UINT(-1));  // past the end
        QCOMPARE(popup->GetMenuString(2, CMenu::kByPosition), std::string("Polite"));
        QCOMPARE(popup->GetMenuString(ID_TEST_BOW, CMenu::kByCommand), std::string("Bow"));
        QCOMPARE(popup->CheckMenuItem(ID_TEST_BOW, CMenu::kByCommand | CMenu::kChecked), int(CMenu::kUnchecked));
        QCOMPARE(popup->CheckMenuItem(ID_TEST_BOW, CMenu::kByCommand | CMenu::kUnchecked), int(CMenu::kChecked));
        QCOMPARE(popup->CheckMenuItem(ID_TEST_NOD, CMenu::kByCommand | CMenu::kChecked), -1);
        QVERIFY(popup->AppendMenu(CMenu::kString, ID_TEST_NOD, "Nod"));
        QCOMPARE(popup->GetMenuItemCount(), 4);
        QCOMPARE(popup->GetMenuItemID(3), UINT(ID_TEST_NOD));
    }

    // A right click on the window or on a button, and the Menu key on a focused button, reach
    // the dialog's OnContextMenu with the window or the control; the changed menu shows its
    // check marks and the appended entry, which reaches the map like any other.
    void contextMenuReachesTheDialog() {
        CGreeterDlg dialog;
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* window = static_cast<QWidget*>(dialog.GetSafeHwnd());
            QCOMPARE(dialog.GetSystemMenu(FALSE), nullptr);  // the window manager's, not ours
            auto* greet = window->findChild<QPushButton*>(QStringLiteral("IDC_GREET"));
            AnswerPopup([&](QMenu* menu) {
                for (QAction* action : menu->actions())
                    shown.append((action->isChecked() ? "[x] " : "") + action->text());
                menu->setActiveAction(menu->findChild<QAction*>(QStringLiteral("ID_TEST_WAVE")));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(2, window->height() - 2));
            AnswerPopup([&](QMenu* menu) {
                menu->setActiveAction(menu->actions().constLast());
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, greet->geometry().center());
            AnswerPopup([&](QMenu* menu) { menu->close(); });
            greet->setFocus();
            QTest::keyClick(greet, Qt::Key_Menu);
            QTRY_COMPARE(dialog.m_strSaid, std::string("window by pointer;wave;greet by pointer;nod;greet by keys;"));
            dialog.EndDialog(DialogResult::Ok);
        });
        QCOMPARE(dialog.DoModal(), DialogResult::Ok);
        QCOMPARE(shown, (QStringList{QStringLiteral("[x] Wave"), QString(), QStringLiteral("Polite"), QString(),
                                     QStringLiteral("[x] Nod")}));
        QCOMPARE(dialog.m_nCheckedBefore, int(CMenu::kUnchecked));
    }

    // An id nobody registered: no window and no menu, as a missing resource on Windows.
    void unregisteredIdsFail() {
        CDialog dialog(IDD_NEVER_REGISTERED);
        QCOMPARE(dialog.DoModal(), DialogResult::Failed);
        CMenu menu;
        QVERIFY(!menu.LoadMenu(IDD_NEVER_REGISTERED));
        QVERIFY(!menu.GetSubMenu(0));
    }
};

QTEST_MAIN(RegisteredDialogTest)
#include "RegisteredDialog_test.moc"
