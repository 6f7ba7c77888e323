// Qt back end: icons from the tables the program registered, loaded once each and kept for
// the program's life (an IconHandle points to one). A picture whose file is missing (a test
// program without the pictures compiled in) leaves the icon empty.
#include "Icon_qt.h"

#include <map>

#include "framework/Resources.h"
#include "framework/WinApp.h"

namespace {

const QIcon& IconOf(const IconTemplate& table) {
    static std::map<const IconTemplate*, QIcon> loaded;
    const auto found = loaded.find(&table);
    if (found != loaded.end()) return found->second;
    QIcon& icon = loaded[&table];
    for (const IconTemplate::Picture& picture : table.pictures)
        icon.addFile(QString::fromUtf8(picture.file), QSize(picture.size, picture.size));
    return icon;
}

}  // namespace

const QIcon& txqt::ProgramIcon() {
    static const QIcon none;
    const IconTemplate* table = ProgramIconResource();
    return table ? IconOf(*table) : none;
}

IconHandle CWinApp::LoadIcon(UINT nIDResource) const {
    const IconTemplate* table = FindIconResource(nIDResource);
    return table ? const_cast<QIcon*>(&IconOf(*table)) : nullptr;
}
