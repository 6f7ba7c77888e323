// Qt back end of CFileDialog: Qt's own file dialog (not the desktop's), so that it behaves
// the same on every desktop and its controls can be reached by the tests.
#include <sys/stat.h>

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "FolderChooser.h"
#include "Window_qt.h"
#include "framework/FileDialog.h"
#include "framework/WinApp.h"
#include "framework/qt/UriList.h"

namespace {

// Qt's file dialog, whose name box also takes a file URL ("file:///home/ann/caf%E9/list.txt"):
// the form the drop list shows a name in that is not UTF-8, which Qt can neither list nor
// return. Taken when the name box's text, read as a name, is in no folder that exists.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, AcceptMode mode) : QFileDialog(parent) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(mode);
        txqt::EnableAcceptForFileUrl(*this, [this](const std::string& path) { return Acceptable(path, false); });
    }

    // The file the URL named, as the file system's bytes; nothing when Qt's own reading chose.
    std::optional<std::string> namedByUrl;

protected:
    void accept() override {
        const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = nameBox ? nameBox->text() : QString();
        const std::optional<std::string> path =
            LiteralFolderExists(typed) ? std::nullopt : txqt::LocalFilePath(typed.toStdString());
        if (!path || !Acceptable(*path, true)) {
            QFileDialog::accept();
            return;
        }
        namedByUrl = path;
        // Past QFileDialog::accept on purpose: it would check the name against the folder
        // shown, where a name that is no UTF-8 text is never found.
        QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
    }

private:
    bool LiteralFolderExists(const QString& typed) const {
        return QFileInfo(QDir(directory()).absoluteFilePath(typed)).dir().exists();
    }

    // As Qt's own dialog: a file to open exists; a file to save goes into a folder that exists,
    // over a file only when the user, if `ask`ed, says to replace it.
    bool Acceptable(const std::string& path, bool ask) {
        struct stat status;
        const bool exists = ::stat(path.c_str(), &status) == 0;
        if (exists && S_ISDIR(status.st_mode)) return false;
        if (acceptMode() == AcceptOpen) return exists;
        struct stat folder;
        const std::string parent = path.substr(0, path.rfind('/') + 1);
        if (::stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
        if (!exists || !ask || testOption(DontConfirmOverwrite)) return true;
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path.substr(parent.size())));
        return QMessageBox::warning(this, windowTitle(),
                                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(shown),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
};

}  // namespace

DialogResult CFileDialog::DoModal() {
    CWnd* parent = m_pParentWnd;
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    FileDialog dialog(parent ? txqt::W(parent->m_hWnd) : nullptr,
                      m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setObjectName(QStringLiteral("CFileDialog"));
    dialog.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(m_flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_defExt.empty()) dialog.setDefaultSuffix(QString::fromUtf8(m_defExt));
    if (!m_fileName.empty()) dialog.selectFile(QString::fromUtf8(m_fileName));
    if (dialog.exec() != QDialog::Accepted) return DialogResult::Cancel;
    if (dialog.namedByUrl) {
        m_path = *dialog.namedByUrl;
        return DialogResult::Ok;
    }
    if (dialog.selectedFiles().isEmpty()) return DialogResult::Cancel;
    // The file system's own bytes for the name.
    m_path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return DialogResult::Ok;
}
