// Qt back end of the shell: the folder chooser, opening documents and the manual in the
// desktop's programs, and the command script in the POSIX shell's dialect, run in a terminal.
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "framework/Shell.h"
#include "framework/posix/RunInTerminal.h"
#include "framework/posix/ShellScript.h"

namespace {

class QtShellFolder : public CShellFolder {
public:
    explicit QtShellFolder(std::string path) : m_path(std::move(path)) {}
    std::string GetPath() const override { return m_path; }

private:
    std::string m_path;
};

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString LocalName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The manual beside the program (a build), else where `cmake --install` puts it.
QString FindManual(const std::string& manualPath)
{
    const QString beside = LocalName(manualPath);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/tarnix/Tarnix.html");
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : QString();
}

} // namespace

std::unique_ptr<CShellFolder> AfxBrowseForFolder(const std::string& title)
{
    QFileDialog dialog(nullptr, FromUtf8(title));
    dialog.setObjectName(QStringLiteral("AfxBrowseForFolder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setDirectory(QDir::home());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    // The first name is the one the chooser checked before it accepted. It may list more:
    // a clicked folder whose name holds a '"' goes into the chooser's name box, which reads
    // it as a list of names and selects those too.
    return std::make_unique<QtShellFolder>(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

// A path that exists is opened as a local file, anything else as the address it is.
bool AfxShellOpen(CWnd*, const std::string& target)
{
    const QString local = LocalName(target);
    if (QFileInfo::exists(local))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(local));
    return QDesktopServices::openUrl(QUrl(FromUtf8(target)));
}

std::string AfxFindManual(const std::string& manualPath)
{
    const QString manual = FindManual(manualPath);
    return manual.isEmpty() ? manualPath : QFile::encodeName(manual).toStdString();
}

bool AfxOpenManual(CWnd*, const std::string& manualPath, const std::string& topic)
{
    const QString manual = FindManual(manualPath);
    if (manual.isEmpty())
        return false;
    QUrl url = QUrl::fromLocalFile(manual);
    url.setFragment(FromUtf8(topic));
    return QDesktopServices::openUrl(url);
}

// The shell reads the script's bytes as they are: names are bytes on Linux, so every line
// can be written and none is refused.
CScriptFile AfxMakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output)
{
    CScriptFile script;
    script.path = txposix::ShellScriptPath(folder, scriptName);
    script.bytes = txposix::ShellScriptText(folder, output);
    return script;
}

// The window keeps painting while the terminal runs, but takes no input.
void AfxRunScript(const std::string& scriptPath)
{
    txposix::RunScriptInTerminal(txposix::DefaultTerminal(), scriptPath, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

bool AfxDeleteScript(const std::string& scriptPath) { return ::unlink(scriptPath.c_str()) == 0; }
