// The welcome dialog, the password prompt, the no-connection dialog and the path edit they use.
#include "NamedChild.h"
#include "form_db_password.h"
#include "form_no_connection.h"
#include "form_welcome.h"
#include "modal_results.h"
#include "widgets/PathEdit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Writes one byte so the path exists as a regular file; a failing QVERIFY here only returns from
// this helper, though it still marks the test failed.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Mouse and key events below need a window that is already exposed.
void showAndWait(QWidget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

// A radio button reacts only to clicks on its indicator and text, not on the rest of its row.
void clickRadio(const QWidget &dialog, const QString &name)
{
    auto *radio = child<QRadioButton>(dialog, name.toLatin1());
    // x = 6 lands on the indicator at the left edge, at the button's vertical centre.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    QVERIFY(radio->isChecked());
}

// Clicks the browse button of a path edit and returns the request its chooser saw.
PathEdit::Request browseWith(PathEdit &edit, const QString &answer)
{
    PathEdit::Request seen;
    // The chooser stands in for the file dialog: it records the request and returns answer, and an
    // empty answer plays a cancelled dialog.
    edit.setChooser([&seen, answer](QWidget *, const PathEdit::Request &request) {
        seen = request;
        return answer;
    });
    // The click is delivered at once, so the chooser has already run and filled seen by the time
    // it is returned.
    QTest::mouseClick(edit.browseButton(), Qt::LeftButton);
    return seen;
}

} // namespace

class TestStartupDialogs final : public QObject
{
    Q_OBJECT

private:
    // Temporary home shared by every test function; it is deleted with the test object.
    QTemporaryDir m_home;
    // Documents folder inside m_home, where the welcome dialog's default database quillary.mdb is
    // expected.
    QString m_documents;
    QString m_existing; // a file outside the documents folder

private Q_SLOTS:
    void initTestCase();
    void init();

    void welcomeOpeningState_data();
    void welcomeOpeningState();
    void welcomeRadioHandlers_data();
    void welcomeRadioHandlers();
    void welcomeResult_data();
    void welcomeResult();
    void welcomeRefusesBadInput_data();
    void welcomeRefusesBadInput();

    void passwordPrompt_data();
    void passwordPrompt();

    void noConnectionResult_data();
    void noConnectionResult();

    void pathEditBrowse_data();
    void pathEditBrowse();
    void pathEditExpandsHome();
};

void TestStartupDialogs::initTestCase()
{
    // HOME and XDG_CONFIG_HOME are set before any dialog exists, so default paths and "~" resolve
    // inside the temporary folder.
    QVERIFY(m_home.isValid());
    // The documents folder follows HOME when no XDG user-dirs file names another one.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    m_documents = m_home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(m_documents));
    // Lies directly in home, outside Documents, so it can be told apart from the default path.
    m_existing = m_home.filePath(QStringLiteral("budget.mdb"));
    touch(m_existing);
}

void TestStartupDialogs::init()
{
    // The welcomeOpeningState row with defaultExists creates the default database; removing it
    // here keeps it out of every later row.
    QFile::remove(m_documents + QStringLiteral("/quillary.mdb"));
}

void TestStartupDialogs::welcomeOpeningState_data()
{
    // path goes into prepare(), which rewrites it in place; expectedPath is its value afterwards.
    // choice is 1 when rbCreate is checked and 2 when rbUse is.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("defaultExists");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<int>("choice");

    const QString defaultPath = m_documents + QStringLiteral("/quillary.mdb");
    const QString missing = m_home.filePath(QStringLiteral("gone/old.mdb"));
    // An empty path becomes Documents/quillary.mdb; create is chosen because no file is there,
    // while the next row has the file and so gets use.
    QTest::newRow("empty path, nothing there") << QString() << false << defaultPath << 1;
    QTest::newRow("empty path, default file exists") << QString() << true << defaultPath << 2;
    QTest::newRow("existing file") << m_existing << false << m_existing << 2;
    // A path that does not exist is kept as given and offered for creation.
    QTest::newRow("missing file") << missing << false << missing << 1;
    // A folder is no database to use: create is offered, and the folder is named at once.
    QTest::newRow("folder") << m_documents << false << m_documents << 1;
}

void TestStartupDialogs::welcomeOpeningState()
{
    QFETCH(QString, path);
    QFETCH(bool, defaultExists);
    QFETCH(QString, expectedPath);
    QFETCH(int, choice);
    if (defaultExists)
        touch(m_documents + QStringLiteral("/quillary.mdb"));

    TfmWelcome dialog;
    const QString backup = m_home.filePath(QStringLiteral("b.mdb"));
    // prepare() receives the path by reference and fills both edits; the backup edit stays hidden
    // whatever value it is given.
    dialog.prepare(path, backup);

    QCOMPARE(path, expectedPath);
    QCOMPARE(dialog.Choice, choice);
    QCOMPARE(child<QRadioButton>(dialog, "rbCreate")->isChecked(), choice == 1);
    QCOMPARE(child<QRadioButton>(dialog, "rbUse")->isChecked(), choice == 2);
    QCOMPARE(child<PathEdit>(dialog, "edDatabase")->fileName(), expectedPath);
    // Create browses in Save mode and use in Open mode.
    QCOMPARE(child<PathEdit>(dialog, "edDatabase")->mode(), choice == 1 ? PathEdit::Save : PathEdit::Open);
    QCOMPARE(child<PathEdit>(dialog, "edBackup")->fileName(), backup);
    QVERIFY(child<QLabel>(dialog, "laBackup")->isHidden());
    QVERIFY(child<PathEdit>(dialog, "edBackup")->isHidden());
    auto *message = child<QLabel>(dialog, "laMessage");
    // The message label shows exactly when the given path is a folder, and names that folder.
    QCOMPARE(message->isHidden(), !QFileInfo(path).isDir());
    if (QFileInfo(path).isDir())
        QCOMPARE(message->text(), m_documents + QStringLiteral(" is a folder. Enter the name of a database file, or "
                                                               "choose another location."));
}

void TestStartupDialogs::welcomeRadioHandlers_data()
{
    // choice 3 belongs to rbRestore, and only then are the backup label and edit shown; browseMode
    // is the mode the database chooser is asked for.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("backupShown");
    QTest::addColumn<int>("browseMode");

    QTest::addColumn<bool>("byArrowKey");

    // clang-format off
    QTest::newRow("restore to create") << "rbRestore" << "rbCreate" << 1 << false << int(PathEdit::Save) << false;
    QTest::newRow("restore to use") << "rbRestore" << "rbUse" << 2 << false << int(PathEdit::Open) << false;
    QTest::newRow("create to restore") << "rbCreate" << "rbRestore" << 3 << true << int(PathEdit::Open) << false;
    // Down arrow from rbUse moves the check to rbRestore, so this row checks that the dialog
    // reacts to keyboard moves and not only to clicks.
    QTest::newRow("arrow key from use to restore") << "rbUse" << "rbRestore" << 3 << true << int(PathEdit::Open) << true;
    // clang-format on
}

void TestStartupDialogs::welcomeRadioHandlers()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, choice);
    QFETCH(bool, backupShown);
    QFETCH(int, browseMode);
    QFETCH(bool, byArrowKey);

    TfmWelcome dialog;
    // An existing file makes prepare() open with rbUse checked, and clicking from first gives each
    // row a known starting radio.
    QString path = m_existing;
    dialog.prepare(path, QString());
    showAndWait(dialog);
    clickRadio(dialog, from);
    if (byArrowKey)
        QTest::keyClick(child<QRadioButton>(dialog, from.toLatin1()), Qt::Key_Down);
    else
        clickRadio(dialog, to);
    QVERIFY(child<QRadioButton>(dialog, to.toLatin1())->isChecked());

    QCOMPARE(dialog.Choice, choice);
    QCOMPARE(child<QLabel>(dialog, "laBackup")->isVisible(), backupShown);
    QCOMPARE(child<PathEdit>(dialog, "edBackup")->isVisible(), backupShown);

    // The database chooser always starts at the current file name and asks for .mdb files, with
    // mdb added as suffix; only its mode follows the radio.
    const PathEdit::Request seen = browseWith(*child<PathEdit>(dialog, "edDatabase"), QString());
    QCOMPARE(int(seen.mode), browseMode);
    QCOMPARE(seen.filter, QStringLiteral("Database files (*.mdb)"));
    QCOMPARE(seen.defaultSuffix, QStringLiteral("mdb"));
    QCOMPARE(seen.startPath, m_existing);

    if (backupShown) {
        // A backup must be an existing file, so its chooser is asked to open with mustExist set.
        const PathEdit::Request backup = browseWith(*child<PathEdit>(dialog, "edBackup"), QString());
        QCOMPARE(backup.mode, PathEdit::Open);
        QVERIFY(backup.mustExist);
    }
}

void TestStartupDialogs::welcomeResult_data()
{
    // choice is the value finish() returns, 0 when the dialog was cancelled; edited says whether
    // path and backup take the values chosen in the dialog.
    QTest::addColumn<QString>("button"); // empty: the close box
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("edited");

    QTest::newRow("proceed") << "Button1" << ModalResult::Ok << 3 << true;
    QTest::newRow("exit") << "Button2" << ModalResult::Cancel << 0 << false;
    QTest::newRow("close box") << QString() << ModalResult::Cancel << 0 << false;
}

void TestStartupDialogs::welcomeResult()
{
    QFETCH(QString, button);
    QFETCH(int, modalResult);
    QFETCH(int, choice);
    QFETCH(bool, edited);

    QString path; // becomes the default path
    QString backup = QStringLiteral("/nowhere/before.mdb");
    TfmWelcome dialog;
    dialog.prepare(path, backup);
    // open() shows the dialog modally without blocking, so the test can go on driving it.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    clickRadio(dialog, QStringLiteral("rbRestore"));
    const QString newPath = m_home.filePath(QStringLiteral("restored.mdb"));
    // restored.mdb does not exist, which restore allows, while the backup points at an existing
    // file.
    browseWith(*child<PathEdit>(dialog, "edDatabase"), newPath);
    browseWith(*child<PathEdit>(dialog, "edBackup"), m_existing);
    if (button.isEmpty())
        dialog.close();
    else
        QTest::mouseClick(child<QPushButton>(dialog, button.toLatin1()), Qt::LeftButton);

    // Both the buttons and the close box hide the dialog and leave its result behind.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), modalResult);
    // finish() writes path and backup back only after Ok; on cancel path keeps the default that
    // prepare() wrote and backup keeps its old value.
    QCOMPARE(dialog.finish(dialog.result(), path, backup), choice);
    QCOMPARE(path, edited ? newPath : m_documents + QStringLiteral("/quillary.mdb"));
    QCOMPARE(backup, edited ? m_existing : QStringLiteral("/nowhere/before.mdb"));
}

void TestStartupDialogs::welcomeRefusesBadInput_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    // field names the PathEdit whose line edit should get the focus; shown is the start of the
    // refusal text.
    QTest::addColumn<QString>("field"); // the one that gets the focus
    QTest::addColumn<QString>("shown"); // the start of the message

    const QString missing = m_home.filePath(QStringLiteral("missing.mdb"));
    // The folder refusal starts with the folder's own path.
    const QString folder = m_documents + QStringLiteral(" is a folder.");
    // clang-format off
    QTest::newRow("no database path") << "rbCreate" << QString() << QString() << "edDatabase" << "Please enter";
    QTest::newRow("blank database path") << "rbUse" << QStringLiteral("  ") << QString() << "edDatabase" << "Please enter";
    QTest::newRow("create over an existing file") << "rbCreate" << m_existing << QString() << "edDatabase" << "A file already exists";
    QTest::newRow("create over a folder") << "rbCreate" << m_documents << QString() << "edDatabase" << folder;
    QTest::newRow("use a missing file") << "rbUse" << missing << QString() << "edDatabase" << "There is no database file";
    QTest::newRow("use a folder") << "rbUse" << m_documents << QString() << "edDatabase" << folder;
    QTest::newRow("restore over a folder") << "rbRestore" << m_documents << m_existing << "edDatabase" << folder;
    // With a usable database path, the complaint moves on to the backup field.
    QTest::newRow("restore without a backup") << "rbRestore" << missing << QString() << "edBackup" << "Please choose";
    QTest::newRow("restore a missing backup") << "rbRestore" << missing << missing << "edBackup" << "Please choose";
    QTest::newRow("restore from a folder") << "rbRestore" << missing << m_documents << "edBackup" << folder;
    // clang-format on
}

void TestStartupDialogs::welcomeRefusesBadInput()
{
    QFETCH(QString, radio);
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QFETCH(QString, field);
    QFETCH(QString, shown);

    TfmWelcome dialog;
    // A copy, because prepare() may rewrite the path it is given.
    QString start = m_existing;
    dialog.prepare(start, QString());
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickRadio(dialog, radio);
    // The file names are set directly, without a chooser, to put text a chooser would not return,
    // such as blanks.
    child<PathEdit>(dialog, "edDatabase")->setFileName(path);
    child<PathEdit>(dialog, "edBackup")->setFileName(backup);

    auto *message = child<QLabel>(dialog, "laMessage");
    // A refused Button1 leaves the dialog open with result 0.
    QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().startsWith(shown), qPrintable(message->text()));
    QCOMPARE(dialog.focusWidget(), child<PathEdit>(dialog, field.toLatin1())->lineEdit());
    // A refused create leaves the existing file in place.
    QVERIFY(QFileInfo(m_existing).isFile());

    // Correcting the field takes the complaint away.
    QTest::keyClick(child<PathEdit>(dialog, field.toLatin1())->lineEdit(), Qt::Key_X);
    QVERIFY(!message->isVisible());
}

void TestStartupDialogs::passwordPrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<bool>("accepted");
    // problem is the text passed to setProblem(); an empty one keeps the label hidden.
    QTest::addColumn<QString>("problem");

    const QString refused = QStringLiteral("The password is wrong, or quillary.mdb is not a Quillary database.");
    QTest::newRow("ok") << "btOk" << ModalResult::Ok << true << QString();
    QTest::newRow("cancel") << "btCancel" << ModalResult::Cancel << false << QString();
    QTest::newRow("escape") << QString() << ModalResult::Cancel << false << QString();
    QTest::newRow("ok after a refusal") << "btOk" << ModalResult::Ok << true << refused;
    QTest::newRow("cancel after a refusal") << "btCancel" << ModalResult::Cancel << false << refused;
}

void TestStartupDialogs::passwordPrompt()
{
    QFETCH(QString, button);
    QFETCH(int, modalResult);
    QFETCH(bool, accepted);
    QFETCH(QString, problem);

    TfmDBPassword dialog;
    // The problem is set before the dialog opens.
    dialog.setProblem(problem);
    auto *edit = child<QLineEdit>(dialog, "Edit1");
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *problemLabel = child<QLabel>(dialog, "laProblem");
    QCOMPARE(problemLabel->isVisible(), !problem.isEmpty());
    QCOMPARE(problemLabel->text(), problem);
    QCOMPARE(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Please enter the password for your database:"));
    // A space and an asterisk check that the password is returned exactly as typed.
    QTest::keyClicks(edit, QStringLiteral("pa ss*1"));
    if (button.isEmpty())
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(dialog, button.toLatin1()), Qt::LeftButton);

    QCOMPARE(dialog.result(), modalResult);
    QString password = QStringLiteral("old");
    // finish() returns true and overwrites password only after Ok; otherwise the previous value
    // stays.
    QCOMPARE(dialog.finish(dialog.result(), password), accepted);
    QCOMPARE(password, accepted ? QStringLiteral("pa ss*1") : QStringLiteral("old"));
}

void TestStartupDialogs::noConnectionResult_data()
{
    QTest::addColumn<QString>("button"); // empty: the close box
    // Besides Ok and Cancel the dialog has its own results Change and Restore, one for each extra
    // button.
    QTest::addColumn<int>("modalResult");

    QTest::newRow("connect") << "Button1" << ModalResult::Ok;
    QTest::newRow("change") << "Button2" << ModalResult::Change;
    QTest::newRow("restore") << "Button3" << ModalResult::Restore;
    QTest::newRow("close box") << QString() << ModalResult::Cancel;
}

void TestStartupDialogs::noConnectionResult()
{
    QFETCH(QString, button);
    QFETCH(int, modalResult);

    TfmNoDBConnection dialog;
    const QString path = QStringLiteral("/home/user/My Documents/quillary.mdb");
    dialog.setDbFileName(path);
    // Every U+200B is removed from the label text before comparing, so only the path itself is
    // checked.
    QCOMPARE(child<QLabel>(dialog, "laDbFileName")->text().remove(QChar(0x200B)), path);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (button.isEmpty())
        dialog.close();
    else
        QTest::mouseClick(child<QPushButton>(dialog, button.toLatin1()), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), modalResult);
}

void TestStartupDialogs::pathEditBrowse_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // startPath is where the chooser is asked to begin, and after is the edit's text once the
    // chooser has returned.
    QTest::addColumn<QString>("answer"); // empty: the user cancelled
    QTest::addColumn<QString>("startPath");
    QTest::addColumn<QString>("after");

    const QString home = m_home.path();
    const QString chosen = m_home.filePath(QStringLiteral("chosen.mdb"));
    QTest::newRow("open an existing file") << int(PathEdit::Open) << m_existing << chosen << m_existing << chosen;
    QTest::newRow("cancelled keeps the text")
        << int(PathEdit::Save) << m_existing << QString() << m_existing << m_existing;
    // The start climbs from a missing folder to the nearest existing one and keeps the file name:
    // home/a/b/new.mdb has neither a nor b, so it starts at home/new.mdb.
    QTest::newRow("save into a missing folder starts above it")
        << int(PathEdit::Save) << home + QStringLiteral("/a/b/new.mdb") << chosen << home + QStringLiteral("/new.mdb")
        << chosen;
    // Empty text starts the chooser at the home folder.
    QTest::newRow("empty starts at home") << int(PathEdit::Open) << QString() << chosen << home << chosen;
    // In Directory mode Documents/x/y climbs to Documents, the nearest existing folder.
    QTest::newRow("missing folder") << int(PathEdit::Directory) << m_documents + QStringLiteral("/x/y") << home
                                    << m_documents << home;
}

void TestStartupDialogs::pathEditBrowse()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(QString, startPath);
    QFETCH(QString, after);

    PathEdit edit;
    edit.setMode(PathEdit::Mode(mode));
    edit.setFilter(QStringLiteral("Database files (*.mdb)"));
    edit.setFileName(text);
    showAndWait(edit);
    // The spy is made after setFileName(), so it counts only changes caused by browsing.
    QSignalSpy changed(&edit, &PathEdit::fileNameChanged);

    const PathEdit::Request seen = browseWith(edit, answer);
    QCOMPARE(int(seen.mode), mode);
    QCOMPARE(seen.filter, QStringLiteral("Database files (*.mdb)"));
    QCOMPARE(seen.startPath, startPath);
    QCOMPARE(edit.fileName(), after);
    // fileNameChanged fires once when the chooser's answer changes the text, and not at all on a
    // cancel.
    QCOMPARE(changed.count(), after == text ? 0 : 1);
}

void TestStartupDialogs::pathEditExpandsHome()
{
    PathEdit edit;
    // A leading "~/" expands to the HOME set in initTestCase.
    edit.setFileName(QStringLiteral("~/books/quillary.mdb"));
    QCOMPARE(edit.fileName(), m_home.path() + QStringLiteral("/books/quillary.mdb"));
    // A tilde elsewhere in the path is left as it stands.
    edit.setFileName(QStringLiteral("/data/~/quillary.mdb"));
    QCOMPARE(edit.fileName(), QStringLiteral("/data/~/quillary.mdb"));
}

// A full application, since these tests create and show widgets.
QTEST_MAIN(TestStartupDialogs)
#include "tst_startup_dialogs.moc"
