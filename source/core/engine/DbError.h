#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the data-access layer. Carries SQLite's result code and extended code
// (0 for errors raised by our own layer) and a message that names the problem for the user.
class DbError : public std::runtime_error
{
public:
    enum class Reason {
        Generic,          // any other failure, see code()
        PasswordRequired, // the file is encrypted and the password is wrong or missing
        NotADatabase,     // the file is not a database this program can open
        JetDatabase,      // the file is a Microsoft Jet/Access database
        Damaged,          // the file is a database but damaged or truncated
        Locked,           // another program holds the file locked
        ReadOnly,         // the file or its folder cannot be written
        NotFound,         // no file at that path
        ValueTooLong,     // a text value longer than its column
        Syntax,           // a statement the dialect or the engine does not understand
        DiskFull          // the disk (or the size allowed for a file) has no room for the change
    };

    DbError(Reason reason, const QString &message, int code = 0, int extendedCode = 0);
    DbError(const QString &message, int code = 0, int extendedCode = 0);

    Reason reason() const noexcept { return m_reason; }
    int code() const noexcept { return m_code; }
    int extendedCode() const noexcept { return m_extendedCode; }
    QString message() const { return m_message; }
    bool isPasswordError() const noexcept { return m_reason == Reason::PasswordRequired; }

private:
    Reason m_reason;
    QString m_message;
    int m_code;
    int m_extendedCode;
};
