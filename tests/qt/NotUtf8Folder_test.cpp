// A folder whose name is not UTF-8 (a real one, its name holding the byte 0xFF), which Qt's
// file dialogs can neither list nor return: Run's folder chooser and Save As take it by its
// file URL, the form the drop list shows such a name in (offscreen platform, real files).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "DialogHarness.h"
#include "FolderChooser.h"

namespace {

QString FileUrl(const QByteArray& path) {
    return QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/"));
}

// What a user presses to end a file dialog: its Open, Save or Choose button.
void PressAccept(QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QTest::mouseClick(buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                      : QDialogButtonBox::Open),
                      Qt::LeftButton);
}

QByteArray ReadAll(const QByteArray& path) {
    // QFile cannot open a name that is not UTF-8, which it takes as text: stdio takes bytes.
    FILE* stream = std::fopen(path.constData(), "rb");
    if (!stream) return "<missing>";
    QByteArray bytes;
    char buffer[256];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) bytes.append(buffer, qsizetype(got));
    std::fclose(stream);
    return bytes;
}

}  // namespace

class NotUtf8FolderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = QFile::encodeName(m_dir.path()) + "/caf\xff";
        QVERIFY(::mkdir(m_folder.constData(), 0755) == 0 || errno == EEXIST);
        QVERIFY(QFile(m_dir.filePath(QStringLiteral("plain.txt"))).open(QIODevice::WriteOnly));
    }

    // The chooser takes the folder by its URL; a URL of nothing or of a file keeps it open.
    void chooserTakesTheFoldersUrl_data() {
        QTest::addColumn<QString>("suffix");  // after the folder's URL
        QTest::addColumn<bool>("chosen");
        QTest::newRow("the folder") << QString() << true;
        QTest::newRow("with a final slash") << QStringLiteral("/") << true;
        QTest::newRow("a folder that is not there") << QStringLiteral("/nothing") << false;
        QTest::newRow("a file") << QStringLiteral("/../plain.txt") << false;
    }

    void chooserTakesTheFoldersUrl() {
        QFETCH(QString, suffix);
        QFETCH(bool, chosen);
        txqt::FolderChooser chooser(nullptr, QStringLiteral("Choose"));
        chooser.setDirectory(m_dir.path());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(FileUrl(m_folder) + suffix);
        // A name that is not there leaves the button disabled, as Qt's own does.
        PressAccept(&chooser);
        QCOMPARE(chooser.result(), chosen ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(chooser.isVisible(), !chosen);
        QCOMPARE(chooser.ChosenPath(), chosen ? m_folder + suffix.toLatin1() : QByteArray());
    }

    // Save As writes the list into the folder named by its URL, as a user pastes it.
    void saveAsWritesIntoTheFoldersUrl() {
        WithDialog([&](QWidget* window) {
            Drop(window, "file:///s/a%20b.txt\r\n");
            AnswerNextModal<QFileDialog>([&](QFileDialog* files) {
                files->setDirectory(m_dir.path());
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(FileUrl(m_folder) + QStringLiteral("/list.txt"));
                PressAccept(files);
            });
            QTest::mouseClick(Control<QPushButton>(window, "IDC_SAVE"), Qt::LeftButton);
        });
        QCOMPARE(ReadAll(m_folder + "/list.txt"), QByteArray("/s/a b.txt\n"));
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_folder;
};

QTEST_MAIN(NotUtf8FolderTest)
#include "NotUtf8Folder_test.moc"
