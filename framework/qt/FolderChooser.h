// Run's folder chooser: Qt's own file dialog (not the desktop's) for one folder, which hands
// over the folder the user chose or named and never another.
#pragma once

#include <functional>
#include <string>

#include <QFileDialog>

namespace txqt {

// Keeps `dialog`'s accept button (Open, Save or Choose) enabled while its name box holds a
// local file URL whose path (the file system's bytes) `acceptable` takes: Qt reads the text as
// a name in the folder shown, and disables the button for a name that is not there. The
// dialog's accept() must then take the URL itself.
void EnableAcceptForFileUrl(QFileDialog& dialog, const std::function<bool(const std::string&)>& acceptable);

// Qt's file dialog in its folder mode reads its name box as a list of names ("a" "b") and
// prefers the rows its completion selected on the way over what was typed: typing the path of
// "q`x`q" beside a folder "q" selects "q" when the text reaches ".../q", and that row stays
// selected while the completion list is open, so the dialog returned "q". This chooser takes
// the name box's text as it stands: one name, absolute or relative to the folder shown (a
// leading "~" or "~user" for a home folder unless a folder of that very name is there); an
// empty box chooses the folder shown. When the box holds what Qt wrote into it from the list
// and that names nothing, the row the user picked in the list is the folder. A name that does
// not exist keeps the chooser open with Qt's own message; a file's name keeps it open, as in
// Qt's own. A folder whose name is not UTF-8 is one Qt can neither list nor return: the name
// box takes its file URL ("file:///home/ann/caf%E9"), the form the drop list shows such a
// name in, when no folder of that literal name is there.
class FolderChooser : public QFileDialog {
public:
    FolderChooser(QWidget* parent, const QString& title);

    // The folder accepted (an absolute path, as named); empty unless the chooser was accepted.
    // ChosenPath is its file system bytes, ChosenFolder the text Qt makes of them (which loses
    // bytes that are not UTF-8).
    QByteArray ChosenPath() const { return m_path; }
    QString ChosenFolder() const { return m_folder; }

    // The folder that the name box's `typed` text names, shown folder `shown`.
    static QString NamedFolder(const QString& typed, const QString& shown);

protected:
    void accept() override;

private:
    QString PickedInList(const QString& otherwise) const;

    QString m_folder;
    QByteArray m_path;
};

}  // namespace txqt
