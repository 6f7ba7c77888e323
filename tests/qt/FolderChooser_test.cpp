// Run's folder chooser on the real Qt file dialog (offscreen platform): the folder it hands
// over is the one named in its name box, typed key by key with its completion at work.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "FolderChooser.h"

using txqt::FolderChooser;

namespace {

// The row of the folder shown that holds `name`, or an invalid index while it is not listed.
QModelIndex Row(const QTreeView* files, const QString& name) {
    const QAbstractItemModel* model = files->model();
    for (int row = 0; row < model->rowCount(files->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, files->rootIndex());
        if (index.data().toString() == name) return index;
    }
    return QModelIndex();
}

}  // namespace

class FolderChooserTest : public QObject {
    Q_OBJECT

private slots:
    // The name box's text as one name: a '"' is part of it, "~" a home folder.
    void namedFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        QTest::newRow("nothing typed: the folder shown") << QString() << QStringLiteral("/shown");
        QTest::newRow("relative") << QStringLiteral("a b") << QStringLiteral("/shown/a b");
        QTest::newRow("absolute") << QStringLiteral("/x/y") << QStringLiteral("/x/y");
        QTest::newRow("quotes are part of the name")
            << QStringLiteral("say \"hi\" there") << QStringLiteral("/shown/say \"hi\" there");
        QTest::newRow("backquotes") << QStringLiteral("q`echo z`q") << QStringLiteral("/shown/q`echo z`q");
        QTest::newRow("home") << QStringLiteral("~") << home;
        QTest::newRow("in the home folder") << QStringLiteral("~/Pictures") << home + QStringLiteral("/Pictures");
        QTest::newRow("nobody's home") << QStringLiteral("~no such user here/x")
                                       << QStringLiteral("/shown/~no such user here/x");
    }

    void namedFolder() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(FolderChooser::NamedFolder(typed, QStringLiteral("/shown")), expected);
    }

    // regression: the chooser handed over a folder its completion had selected on the way
    // ("q" while "q`echo z`q" was typed), or a name its list syntax found in the typed text.
    void typedNameIsTheFolderChosen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("backquotes, beside a folder its name begins with")
            << QStringLiteral("q`echo z`q") << QStringList{QStringLiteral("q")} << true;
        QTest::newRow("a name other folders' names begin with")
            << QStringLiteral("q") << QStringList{QStringLiteral("q`echo z`q"), QStringLiteral("qq")} << true;
        QTest::newRow("a space") << QStringLiteral("two words") << QStringList{QStringLiteral("two")} << false;
        QTest::newRow("quotes") << QStringLiteral("say \"hi\" there")
                                << QStringList{QStringLiteral("say"), QStringLiteral("hi"), QStringLiteral("there")}
                                << false;
    }

    void typedNameIsTheFolderChosen() {
        QFETCH(QString, name);
        QFETCH(QStringList, others);
        QFETCH(bool, absolute);
        QTemporaryDir dir;
        for (const QString& folder : others + QStringList{name}) QVERIFY(QDir(dir.path()).mkdir(folder));
        FolderChooser chooser(nullptr, QStringLiteral("Choose"));
        chooser.setDirectory(dir.path());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* nameBox = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        nameBox->setFocus();
        const QString typed = absolute ? dir.filePath(name) : name;
        for (const QChar c : typed) {
            QTest::keyClicks(nameBox, QString(c));
            QTest::qWait(5);  // the completion looks at every step
        }
        QTest::keyClick(nameBox, Qt::Key_Return);
        QTRY_COMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.ChosenFolder(), dir.filePath(name));
    }

    // A folder picked in the list with a click: Qt writes its name into the name box, reads
    // it back as its list syntax, selects "hi" too and writes both names into the box.
    void clickedEntryIsTheFolderChosen() {
        QTemporaryDir dir;
        const QString name = QStringLiteral("say \"hi\" there");
        for (const QString& folder : {name, QStringLiteral("hi"), QStringLiteral("say")})
            QVERIFY(QDir(dir.path()).mkdir(folder));
        FolderChooser chooser(nullptr, QStringLiteral("Choose"));
        chooser.setDirectory(dir.path());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* files = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(files && files->isVisible());
        QModelIndex entry;
        QTRY_VERIFY((entry = Row(files, name)).isValid() && Row(files, QStringLiteral("hi")).isValid());
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(entry).center());
        QTRY_VERIFY(files->selectionModel()->isSelected(Row(files, QStringLiteral("hi"))));
        QMetaObject::invokeMethod(&chooser, "accept");
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.ChosenFolder(), dir.filePath(name));
    }

    // A name that names nothing keeps the chooser open.
    void unknownNameIsRefused() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("there")));
        FolderChooser chooser(nullptr, QStringLiteral("Choose"));
        chooser.setDirectory(dir.path());
        chooser.show();
        auto* nameBox = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameBox->setText(QStringLiteral("there \"x\""));
        QTimer::singleShot(0, [] {  // Qt's message
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        QMetaObject::invokeMethod(&chooser, "accept");
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.ChosenFolder(), QString());
    }
};

QTEST_MAIN(FolderChooserTest)
#include "FolderChooser_test.moc"
