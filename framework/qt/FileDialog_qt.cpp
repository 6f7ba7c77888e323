// Qt back end of CFileDialog: Qt's own file dialog (not the desktop's), so that it behaves
// the same on every desktop and its controls can be reached by the tests.
#include <QFile>
#include <QFileDialog>

#include "Window_qt.h"
#include "framework/FileDialog.h"
#include "framework/WinApp.h"

DialogResult CFileDialog::DoModal() {
    CWnd* parent = m_pParentWnd;
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    QFileDialog dialog(parent ? txqt::W(parent->m_hWnd) : nullptr);
    dialog.setObjectName(QStringLiteral("CFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(m_flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_defExt.empty()) dialog.setDefaultSuffix(QString::fromUtf8(m_defExt));
    if (!m_fileName.empty()) dialog.selectFile(QString::fromUtf8(m_fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return DialogResult::Cancel;
    // The file system's own bytes for the name.
    m_path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return DialogResult::Ok;
}
