// Qt back end: the top-level window of a dialog, and how the layer's handles map to widgets.
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QDialog>

class CDialog;

namespace txqt {

// A layer handle is the widget itself.
inline QWidget* W(void* handle) { return static_cast<QWidget*>(handle); }

// The dialog's window: takes the drops and the context menus asked for, turns closing into
// cancel and runs the dialog's loop.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(CDialog* dialog);

    QEventLoop& Loop() { return m_loop; }
    // Shift+F10 and the Menu key on this button ask the dialog for a context menu, as Windows
    // turns them into one for the focused control.
    void TakeContextKeys(QWidget* button);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeDropLater(const QByteArray& uriList);
    void CloseNowOrLater();

    CDialog* m_dialog;
    QEventLoop m_loop;
};

}  // namespace txqt
