// Qt back end of the folder browser: Run's folder chooser (FolderChooser.h).
#include <QFile>

#include "FolderChooser.h"
#include "Window_qt.h"
#include "framework/FolderBrowser.h"

namespace {

class QtShellFolder : public CShellFolder {
public:
    explicit QtShellFolder(std::string path) : m_path(std::move(path)) {}
    std::string GetPath() const override { return m_path; }

private:
    std::string m_path;
};

}  // namespace

// A modal dialog over its owner, which Qt keeps from taking input until it closes; the
// window manager keeps it above the owner, as the owner's transient.
std::unique_ptr<CShellFolder> BrowseForFolder(CWnd* pOwner, const std::string& title) {
    txqt::FolderChooser chooser(pOwner ? txqt::W(pOwner->m_hWnd) : nullptr,
                                QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    chooser.setObjectName(QStringLiteral("BrowseForFolder"));
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenPath().isEmpty()) return nullptr;
    return std::make_unique<QtShellFolder>(chooser.ChosenPath().toStdString());
}
