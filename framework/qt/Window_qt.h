// Qt back end: the top-level window of a dialog, and how the layer's handles map to widgets.
#pragma once

#include <QEventLoop>
#include <QDialog>

class CDialog;

namespace txqt {

// A layer handle is the widget itself.
inline QWidget* W(void* handle) { return static_cast<QWidget*>(handle); }

// The dialog's window: takes the drops, turns closing into cancel and runs the dialog's loop.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(CDialog* dialog);

    QEventLoop& Loop() { return m_loop; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CDialog* m_dialog;
    QEventLoop m_loop;
};

}  // namespace txqt
