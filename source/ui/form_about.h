#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfmAbout;
}
class LinkLabel;

// The about box: the program's name, version and links on "Info", the credits on "Thanks".
class TfmAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAbout(const QString &site, QWidget *parent = nullptr);
    ~TfmAbout() override;
    Q_DISABLE_COPY_MOVE(TfmAbout)

    // The labels by their names (www, Label1, IconCredit, ToolbarCredit, ReportCredit).
    LinkLabel *link(const QString &name) const;

private:
    std::unique_ptr<Ui::TfmAbout> ui;
};

// Shows the about box modally.
void ShowAboutBox(const QString &site, QWidget *parent = nullptr);
