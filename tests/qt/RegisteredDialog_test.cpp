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

    DECLARE_MESSAGE_MAP()

private:
    CButton m_btnMenu;
};

BEGIN_MESSAGE_MAP(CGreeterDlg, CDialog)
ON_BN_CLICKED(IDC_GREET, Greet)
ON_BN_CLICKED(IDC_MENU, ShowMenu)
ON_COMMAND(ID_TEST_WAVE, Wave)
ON_COMMAND(ID_TEST_BOW, Bow)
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
