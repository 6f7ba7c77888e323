// Qt back end: documents and the manual opened in the desktop's programs.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "framework/Documents.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString LocalName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

// A path that exists is opened as a local file, anything else as the address it is.
bool OpenDocument(CWnd*, const std::string& target) {
    const QString local = LocalName(target);
    if (QFileInfo::exists(local)) return QDesktopServices::openUrl(QUrl::fromLocalFile(local));
    return QDesktopServices::openUrl(QUrl(FromUtf8(target)));
}

// Beside the program (a build), else in share/doc/ beside the program's bin/, where the
// package and `cmake --install` put documentation.
std::string FindManual(const std::string& besideProgram, const std::string& installedName) {
    if (QFileInfo::exists(LocalName(besideProgram)) || installedName.empty()) return besideProgram;
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/") + LocalName(installedName);
    if (!QFileInfo::exists(installed)) return besideProgram;
    return QFile::encodeName(QDir::cleanPath(installed)).toStdString();
}

bool OpenManual(CWnd*, const std::string& manualPath, const std::string& topic) {
    const QString manual = LocalName(manualPath);
    if (!QFileInfo::exists(manual)) return false;
    QUrl url = QUrl::fromLocalFile(manual);
    url.setFragment(FromUtf8(topic));
    return QDesktopServices::openUrl(url);
}
