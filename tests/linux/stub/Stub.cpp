// STUB, not Tarnix: a window with the real program's caption and controls, built from the same
// dialog description, so that the native Linux end-to-end harness can be proved on its own.
// Behaviour: a drop of a text/uri-list appends each local file's path and "\n" to the output
// box (another URL as written) and copies the box to the clipboard; "Copy to clipboard"
// copies it too. Nothing else does anything.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QUrl>

#include "DialogBuilder.h"
#include "ui/ResourceTables.h"

namespace {

class StubWindow : public QDialog {
public:
    StubWindow() {
        txqt::BuildDialog(ListerDialogTemplate(), this);
        m_output = findChild<QPlainTextEdit*>(QStringLiteral("IDC_OUTPUT"));
        auto* copy = findChild<QPushButton*>(QStringLiteral("IDC_COPY"));
        connect(copy, &QPushButton::clicked, this, [this] { CopyOutput(); });
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override {
        QString added;
        for (const QUrl& url : event->mimeData()->urls())
            added += (url.isLocalFile() ? url.toLocalFile() : url.toString()) + QLatin1Char('\n');
        event->acceptProposedAction();
        m_output->moveCursor(QTextCursor::End);
        m_output->insertPlainText(added);
        CopyOutput();
    }

private:
    void CopyOutput() { QGuiApplication::clipboard()->setText(m_output->toPlainText()); }

    QPlainTextEdit* m_output = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StubWindow window;
    window.show();
    return app.exec();
}
