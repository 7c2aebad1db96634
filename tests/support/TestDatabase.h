/*
 * Gives tests a private temporary folder that can write arbitrary bytes as files and list what is
 * left there. makeDatabase creates a database through Connection and runs statements on it, and
 * budgetTables supplies statements for the categories and transactions tables. A test takes a path
 * from TestFolder, hands it to makeDatabase with budgetTables(), then works on the file.
 */
#pragma once

#include "engine/Connection.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A temporary folder with helpers to make small database files by code.
class TestFolder
{
public:
    // On failure QVERIFY2 marks the test failed and returns from the constructor early.
    TestFolder() { QVERIFY2(m_dir.isValid(), "no temporary folder"); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        // A file that cannot be opened is not written, yet its path is still returned.
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return file;
    }
    QStringList entries() const
    {
        // Hidden entries are listed too, so files whose names start with a dot are counted.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
};

// Creates a database at path (optionally with a password) holding the given Jet statements.
inline void makeDatabase(const QString &path, const QStringList &statements, const QString &password = {})
{
    Connection::createDatabase(path);
    Connection connection;
    connection.open(path, password);
    for (const QString &sql : statements)
        connection.execute(sql);
}

inline const QStringList &budgetTables()
{
    // Built once on first use and shared by every caller.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name "
                       "TEXT(31),typeid TINYINT,color TEXT(15),backcolor TEXT(15))"),
        QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate "
                       "DATETIME,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(51))"),
        QStringLiteral("CREATE INDEX tdate ON transactions (tdate)"),
        QStringLiteral("CREATE INDEX catid ON transactions (catid)"),
    };
    return statements;
}
