// Run's folder chooser; see FolderChooser.h.
#include "FolderChooser.h"

#include <pwd.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>

#include "framework/qt/UriList.h"

namespace txqt {

namespace {

// "~/x" and "~ann/x" with the home folder in place of the first part; the text as it is for
// a user nobody is.
QString HomeExpanded(const QString& typed) {
    const qsizetype slash = typed.indexOf(u'/');
    const QString user = typed.mid(1, slash < 0 ? -1 : slash - 1);
    QString home = QDir::homePath();
    if (!user.isEmpty()) {
        const passwd* entry = ::getpwnam(QFile::encodeName(user).constData());
        if (!entry) return typed;
        home = QFile::decodeName(entry->pw_dir);
    }
    return slash < 0 ? home : home + typed.mid(slash);
}

bool IsFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void EnableAcceptForFileUrl(QFileDialog& dialog, const std::function<bool(const std::string&)>& acceptable) {
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!nameBox || !buttons) return;
    QPushButton* button = buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                         : QDialogButtonBox::Open);
    if (!button) return;
    // Connected after Qt's own handler of the same signal, so that this one has the last word.
    QObject::connect(nameBox, &QLineEdit::textChanged, button, [button, acceptable](const QString& text) {
        const std::optional<std::string> path = LocalFilePath(text.toStdString());
        if (path && acceptable(*path)) button->setEnabled(true);
    });
}

FolderChooser::FolderChooser(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setDirectory(QDir::home());
    EnableAcceptForFileUrl(*this, IsFolder);
}

QString FolderChooser::NamedFolder(const QString& typed, const QString& shown) {
    if (typed.isEmpty()) return shown;
    QString literal = QDir::isAbsolutePath(typed) ? typed : QDir(shown).absoluteFilePath(typed);
    if (!typed.startsWith(u'~') || QFileInfo::exists(literal)) return literal;
    const QString home = HomeExpanded(typed);
    return home == typed ? literal : home;
}

// The row the user picked in the list when Qt wrote the name box from the list: a click on
// 'say "hi" there' makes Qt select "hi" too, reading the name it wrote as its list syntax,
// and write both names into the box as a list. `otherwise` when no row is picked.
QString FolderChooser::PickedInList(const QString& otherwise) const {
    const auto* list = findChild<QListView*>(QStringLiteral("listView"));
    const QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
    if (!selection || !selection->isSelected(selection->currentIndex())) return otherwise;
    return selection->currentIndex().data(QFileSystemModel::FilePathRole).toString();
}

void FolderChooser::accept() {
    const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = nameBox ? nameBox->text() : QString();
    if (typed == QLatin1String("..")) {
        QFileDialog::accept();  // Qt's own: up one folder, the chooser stays open
        return;
    }
    QString folder = NamedFolder(typed, directory().absolutePath());
    if (!QFileInfo::exists(folder)) {
        const std::optional<std::string> named = LocalFilePath(typed.toStdString());
        if (named && IsFolder(*named)) {
            m_path = QByteArray::fromStdString(*named);
            m_folder = QFile::decodeName(m_path);
            QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): the folder is checked here
            return;
        }
    }
    if (!QFileInfo::exists(folder) && nameBox && !nameBox->isModified()) folder = PickedInList(folder);
    const QFileInfo info(folder);
    if (!info.exists()) {
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                             "correct directory name was given.")
                                 .arg(info.fileName()));
        return;
    }
    if (!info.isDir()) return;
    m_folder = folder;
    m_path = QFile::encodeName(folder);
    // Not QFileDialog::accept, which would take the selected rows rather than the folder named.
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace txqt
