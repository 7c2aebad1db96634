#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// Keeps the program to one running instance per program file. The first instance listens on a
// local socket named after a hash of the program file's canonical path (lower-cased); a second
// instance tells it to come to the front and then ends.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(const QString &programPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance (it then listens); false when another one runs and was
    // asked to come to the front.
    bool claim();
    QString serverName() const { return m_serverName; }

Q_SIGNALS:
    // Another start of the program asked this instance to show itself.
    void activationRequested();

private:
    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
};
