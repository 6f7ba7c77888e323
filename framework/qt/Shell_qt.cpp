// Qt back end of the shell: the folder chooser, opening documents and the manual in the
// desktop's programs, and the command script in the POSIX shell's dialect, run in a terminal.
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "FolderChooser.h"
#include "InputDiscarder.h"
#include "Window_qt.h"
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

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString LocalName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The manual beside the program (a build), else where `cmake --install` puts it.
QString FindManual(const std::string& manualPath) {
    const QString beside = LocalName(manualPath);
    if (QFileInfo::exists(beside)) return beside;
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/tarnix/Tarnix.html");
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : QString();
}

}  // namespace

// A modal dialog over its owner, which Qt keeps from taking input until it closes; the
// window manager keeps it above the owner, as the owner's transient.
std::unique_ptr<CShellFolder> AfxBrowseForFolder(CWnd* pOwner, const std::string& title) {
    txqt::FolderChooser chooser(pOwner ? txqt::W(pOwner->m_hWnd) : nullptr, FromUtf8(title));
    chooser.setObjectName(QStringLiteral("AfxBrowseForFolder"));
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenPath().isEmpty()) return nullptr;
    return std::make_unique<QtShellFolder>(chooser.ChosenPath().toStdString());
}

// A path that exists is opened as a local file, anything else as the address it is.
bool AfxShellOpen(CWnd*, const std::string& target) {
    const QString local = LocalName(target);
    if (QFileInfo::exists(local)) return QDesktopServices::openUrl(QUrl::fromLocalFile(local));
    return QDesktopServices::openUrl(QUrl(FromUtf8(target)));
}

std::string AfxFindManual(const std::string& manualPath) {
    const QString manual = FindManual(manualPath);
    return manual.isEmpty() ? manualPath : QFile::encodeName(manual).toStdString();
}

bool AfxOpenManual(CWnd*, const std::string& manualPath, const std::string& topic) {
    const QString manual = FindManual(manualPath);
    if (manual.isEmpty()) return false;
    QUrl url = QUrl::fromLocalFile(manual);
    url.setFragment(FromUtf8(topic));
    return QDesktopServices::openUrl(url);
}

// The shell reads the script's bytes as they are: names are bytes on Linux, so every line
// can be written and none is refused.
CScriptFile AfxMakeCommandScript(const std::string& folder, const std::string& scriptName, std::string_view output) {
    CScriptFile script;
    script.path = txposix::ShellScriptPath(folder, scriptName);
    script.bytes = txposix::ShellScriptText(folder, output);
    return script;
}

// The window keeps painting while the terminal runs, but its input is dropped as it comes
// (InputDiscarder.h): kept back, as Qt keeps the input that processEvents is told to exclude,
// it would be handled once the run is over.
ScriptRun AfxRunScript(const std::string& scriptPath) {
    const txqt::InputDiscarder discarder;
    const txposix::TerminalRun run =
        txposix::RunScriptInTerminal(txposix::DefaultTerminal(), scriptPath, [] { QCoreApplication::processEvents(); });
    return run == txposix::TerminalRun::Finished ? ScriptRun::Finished : ScriptRun::NotStarted;
}

std::string AfxScriptNotStartedMessage() { return txposix::kNoTerminalMessage; }

bool AfxDeleteScript(const std::string& scriptPath) { return ::unlink(scriptPath.c_str()) == 0; }
