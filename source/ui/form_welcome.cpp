#include "form_welcome.h"

#include "CommandGuard.h"
#include "modal_results.h"
#include "ui_form_welcome.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TfmWelcome::TfmWelcome(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmWelcome>())
{
    ui->setupUi(this);

    // Keep the room of the backup row while it is hidden so the dialog does not jump when it appears.
    for (QWidget *w : {static_cast<QWidget *>(ui->laBackup), static_cast<QWidget *>(ui->edBackup)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    QPalette warning = ui->laMessage->palette();
    warning.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
    ui->laMessage->setPalette(warning);

    // toggled rather than clicked, so that choosing with the arrow keys counts as well.
    const auto onChecked = [this](QRadioButton *radio, void (TfmWelcome::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, guarded([this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        }));
    };
    onChecked(ui->rbCreate, &TfmWelcome::rbCreateClick);
    onChecked(ui->rbUse, &TfmWelcome::rbUseClick);
    onChecked(ui->rbRestore, &TfmWelcome::rbRestoreClick);
    connect(ui->Button1, &QPushButton::clicked, this, guarded(this, &TfmWelcome::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
    // A stale complaint must not linger once the user changes what it was about.
    connect(ui->edDatabase, &PathEdit::fileNameChanged, this, guarded([this] { showProblem(QString()); }));
    connect(ui->edBackup, &PathEdit::fileNameChanged, this, guarded([this] { showProblem(QString()); }));
}

TfmWelcome::~TfmWelcome() = default;

void TfmWelcome::rbCreateClick()
{
    Choice = 1;
    ui->laBackup->hide();
    ui->edBackup->hide();
    ui->edDatabase->setMode(PathEdit::Save);
    showProblem(QString());
}

void TfmWelcome::rbUseClick()
{
    Choice = 2;
    ui->laBackup->hide();
    ui->edBackup->hide();
    ui->edDatabase->setMode(PathEdit::Open);
    showProblem(QString());
}

void TfmWelcome::rbRestoreClick()
{
    Choice = 3;
    ui->laBackup->show();
    ui->edBackup->show();
    ui->edDatabase->setMode(PathEdit::Open);
    showProblem(QString());
}

QString TfmWelcome::defaultDatabasePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("quillary.mdb");
}

void TfmWelcome::prepare(QString &path, const QString &backupPath)
{
    Choice = 0;
    if (path.isEmpty())
        path = defaultDatabasePath();
    ui->edDatabase->setFileName(path);
    // The handlers are applied by hand: checking a button that is already checked does not signal.
    if (QFileInfo(path).isFile()) {
        ui->rbUse->setChecked(true);
        rbUseClick();
    } else {
        ui->rbCreate->setChecked(true);
        rbCreateClick();
    }
    ui->edBackup->setFileName(backupPath);
    // A folder where the database should be is named at once, so the user knows what to change.
    showProblem(QFileInfo(path).isDir() ? folderProblem(path) : QString());
}

QString TfmWelcome::folderProblem(const QString &path)
{
    return tr("%1 is a folder. Enter the name of a database file, or choose another location.")
        .arg(QDir::toNativeSeparators(path));
}

int TfmWelcome::finish(int modalResult, QString &path, QString &backupPath) const
{
    if (modalResult != ModalResult::Ok)
        return 0;
    path = ui->edDatabase->fileName();
    backupPath = ui->edBackup->fileName();
    return Choice;
}

void TfmWelcome::reject()
{
    done(ModalResult::Cancel);
}

TfmWelcome::Problem TfmWelcome::problem() const
{
    const QString path = ui->edDatabase->fileName();
    if (path.trimmed().isEmpty())
        return {tr("Please enter the location of the database file."), ui->edDatabase};
    // Neither created, used nor restored over: otherwise Create would say a file exists and Use that
    // none does, and the user would go round in circles.
    if (QFileInfo(path).isDir())
        return {folderProblem(path), ui->edDatabase};
    switch (Choice) {
    case 1:
        // Creating over an existing file would lose it; the user meant to open it or mistyped.
        if (QFileInfo::exists(path))
            return {tr("A file already exists at this location. Choose \"Use existing Database\" to open "
                       "it, or enter another location."),
                    ui->edDatabase};
        break;
    case 2:
        if (!QFileInfo(path).isFile())
            return {tr("There is no database file at this location."), ui->edDatabase};
        break;
    case 3:
        if (QFileInfo(ui->edBackup->fileName()).isDir())
            return {folderProblem(ui->edBackup->fileName()), ui->edBackup};
        if (!QFileInfo(ui->edBackup->fileName()).isFile())
            return {tr("Please choose an existing backup file."), ui->edBackup};
        break;
    default:
        break;
    }
    return {};
}

void TfmWelcome::showProblem(const QString &text)
{
    ui->laMessage->setText(text);
    ui->laMessage->setVisible(!text.isEmpty());
}

void TfmWelcome::Button1Click()
{
    const Problem found = problem();
    if (found.field) {
        showProblem(found.text);
        found.field->setFocus();
        return;
    }
    done(ModalResult::Ok);
}

int RunWelcomeDialog(QString &path, QString &backupPath, QWidget *parent)
{
    TfmWelcome dialog(parent);
    dialog.prepare(path, backupPath);
    return dialog.finish(dialog.exec(), path, backupPath);
}
