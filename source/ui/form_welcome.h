#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class TfmWelcome;
}

// First-start dialog: create a new database, use an existing one or restore one from a backup.
class TfmWelcome final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmWelcome(QWidget *parent = nullptr);
    ~TfmWelcome() override;

    // 0 none, 1 create, 2 use existing, 3 restore.
    int Choice = 0;

    void rbCreateClick();
    void rbUseClick();
    void rbRestoreClick();

    // Fills the dialog before it is shown: an empty path becomes the default database path (written
    // back to path), and the choice follows whether a file exists there.
    void prepare(QString &path, const QString &backupPath);
    // After the dialog closed with modalResult: on Proceed hands out the edited paths and returns
    // Choice; otherwise leaves both paths alone and returns 0.
    int finish(int modalResult, QString &path, QString &backupPath) const;

    // Where a new database goes when none is known yet.
    static QString defaultDatabasePath();

public Q_SLOTS:
    void reject() override;

private:
    // Why Proceed cannot go ahead, and the field to fix; no field when it can.
    struct Problem {
        QString text;
        QWidget *field = nullptr;
    };

    // The "Proceed" button.
    void Button1Click();
    Problem problem() const;
    static QString folderProblem(const QString &path);
    void showProblem(const QString &text);

    std::unique_ptr<Ui::TfmWelcome> ui;
};

// Shows the welcome dialog; returns the choice (0 when the user left by "Exit" or the close box).
int RunWelcomeDialog(QString &path, QString &backupPath, QWidget *parent = nullptr);
