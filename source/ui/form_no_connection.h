#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class TfmNoDBConnection;
}

// Offered when an action needs the database and no connection is open: connect again, change to
// another file, or restore a backup.
class TfmNoDBConnection final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmNoDBConnection(QWidget *parent = nullptr);
    ~TfmNoDBConnection() override;

    void setDbFileName(const QString &path);

public Q_SLOTS:
    // The close box and Escape count as Cancel.
    void reject() override;

private:
    std::unique_ptr<Ui::TfmNoDBConnection> ui;
};

// Shows the dialog for the database at path; returns Ok (1), Change (6), Restore (4) or Cancel (2).
int RunNoConnectionDialog(const QString &path, QWidget *parent = nullptr);
