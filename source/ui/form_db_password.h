#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class TfmDBPassword;
}

// Asks for the password of a protected database file. The text entered is handed to the caller only.
class TfmDBPassword final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDBPassword(QWidget *parent = nullptr);
    ~TfmDBPassword() override;

    // Why the prompt is shown again (the last password was refused); empty hides the line.
    void setProblem(const QString &text);

    // After the dialog closed with modalResult: on Ok sets password to the text entered and returns
    // true; otherwise leaves password alone and returns false.
    bool finish(int modalResult, QString &password) const;

public Q_SLOTS:
    void reject() override;

private:
    std::unique_ptr<Ui::TfmDBPassword> ui;
};

// Shows the password prompt with an empty box, and problem above it when not empty; true when the
// user pressed "Ok".
bool AskDatabasePassword(QString &password, const QString &problem = {}, QWidget *parent = nullptr);
