#pragma once

#include "model.h"
#include "prompts.h"

// Answers for a data module that runs without a person: the database file is known beforehand, the
// password is the one given on the command line, and every other question is declined.
class BenchPrompts final : public Prompts
{
public:
    explicit BenchPrompts(QString password = {}) : m_password(std::move(password)) {}

    int runWelcomeDialog(QString &, QString &) override { return 0; }
    bool askDatabasePassword(QString &password, const QString &) override
    {
        // One answer only: a wrong password must end the run, not loop.
        if (m_asked || m_password.isEmpty())
            return false;
        m_asked = true;
        password = m_password;
        return true;
    }
    void showMessage(const QString &text) override { m_messages << text; }
    bool confirm(const QString &) override { return false; }
    bool editCategory(TCategory &, const TUniStringList<TCategory> &) override { return false; }
    bool editTransaction(TTransaction &) override { return false; }
    int editSchedule(TSchedule &) override { return 2; }
    void requestTermination() override {}

    QStringList messages() const { return m_messages; }
    void rearm() { m_asked = false; }

private:
    QString m_password;
    bool m_asked = false;
    QStringList m_messages;
};
