#pragma once

#include <QDialog>

#include <memory>

struct TBackupSettings;

namespace Ui {
class TfmBackupSetup;
}

// The backup settings: the folder that receives the copies, the first part of their names and how
// many older copies the rotation keeps.
class TfmBackupSetup final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmBackupSetup(QWidget *parent = nullptr);
    ~TfmBackupSetup() override;

    void load(const TBackupSettings &settings);
    // After the dialog closed with modalResult: on Save copies the entries into settings (a number
    // that cannot be read counts as 1) and returns true; otherwise leaves settings alone.
    bool finish(int modalResult, TBackupSettings &settings) const;

public Q_SLOTS:
    void reject() override;

private:
    std::unique_ptr<Ui::TfmBackupSetup> ui;
};

// Shows the dialog over settings; true when the user saved (settings then hold the entries).
bool RunBackupSetup(TBackupSettings &settings, QWidget *parent = nullptr);
