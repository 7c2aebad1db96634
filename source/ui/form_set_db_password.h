#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfmSetDBPassword;
}

// Asks for a new database password twice; an empty one removes the protection.
class TfmSetDBPassword final : public QDialog
{
    Q_OBJECT

public:
    // Says that the two entries differ; by default in a message box over the dialog.
    using MessageFn = std::function<void(const QString &text)>;

    explicit TfmSetDBPassword(QWidget *parent = nullptr);
    ~TfmSetDBPassword() override;

    void setMessageFunction(MessageFn show) { m_showMessage = std::move(show); }
    // "Set": closes with Ok when both entries are equal, else says so and stays open.
    void Button1Click();
    // After the dialog closed with modalResult: on Ok sets password to the entry and returns true.
    bool finish(int modalResult, QString &password) const;

public Q_SLOTS:
    void reject() override;

private:
    std::unique_ptr<Ui::TfmSetDBPassword> ui;
    MessageFn m_showMessage;
};

// Shows the dialog with both entries empty; true and the new password when the user set one.
bool AskNewPassword(QString &password, QWidget *parent = nullptr);
