// Run's folder chooser: Qt's own file dialog (not the desktop's) for one folder, which hands
// over the folder the user chose or named and never another.
#pragma once

#include <QFileDialog>

namespace txqt {

// Qt's file dialog in its folder mode reads its name box as a list of names ("a" "b") and
// prefers the rows its completion selected on the way over what was typed: typing the path of
// "q`x`q" beside a folder "q" selects "q" when the text reaches ".../q", and that row stays
// selected while the completion list is open, so the dialog returned "q". This chooser takes
// the name box's text as it stands: one name, absolute or relative to the folder shown (a
// leading "~" or "~user" for a home folder unless a folder of that very name is there); an
// empty box chooses the folder shown. When the box holds what Qt wrote into it from the list
// and that names nothing, the row the user picked in the list is the folder. A name that does
// not exist keeps the chooser open with Qt's own message; a file's name keeps it open, as in
// Qt's own.
class FolderChooser : public QFileDialog {
public:
    FolderChooser(QWidget* parent, const QString& title);

    // The folder accepted (an absolute path, as named); empty unless the chooser was accepted.
    QString ChosenFolder() const { return m_folder; }

    // The folder that the name box's `typed` text names, shown folder `shown`.
    static QString NamedFolder(const QString& typed, const QString& shown);

protected:
    void accept() override;

private:
    QString PickedInList(const QString& otherwise) const;

    QString m_folder;
};

}  // namespace txqt
