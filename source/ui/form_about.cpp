/*
 * Builds the about box from its form and fills in what the form cannot know: the version, the
 * site's name and link, and the credit links. The version label's link carries the version as a
 * query parameter. OK accepts the dialog. ShowAboutBox runs the box modally and frees it when it
 * closes, and link() looks up a LinkLabel child by its object name.
 */
#include "form_about.h"
#include "ui_form_about.h"

#include "Vendor.h"
#include "widgets/LinkLabel.h"

#include <QIcon>

TfmAbout::TfmAbout(const QString &site, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmAbout>())
{
    ui->setupUi(this);
    ui->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/icons/quillary-128.png")).pixmap(64, 64));
    // Appends to the form's own text, so the form's label supplies the words in front of the
    // version.
    ui->Version->setText(ui->Version->text() + Vendor::version());
    ui->www->setText(Vendor::siteName(site));
    // The site's root link with "?version=" and the version appended.
    ui->www->setTarget(Vendor::link(site, QStringLiteral("/")).toString() + QStringLiteral("?version=") +
                       Vendor::version());
    ui->Label1->setText(Vendor::makerSite());

    ui->IconCredit->setText(tr("The Quillary team"));
    ui->IconCredit->setTarget(Vendor::makerSite());
    ui->ToolbarCredit->setText(QStringLiteral("Tango Desktop Project"));
    ui->ToolbarCredit->setTarget(QStringLiteral("https://tango.freedesktop.org"));
    ui->ReportCredit->setText(QStringLiteral("Qt Print Support"));
    ui->ReportCredit->setTarget(QStringLiteral("https://www.qt.io"));
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TfmAbout::~TfmAbout() = default;

LinkLabel *TfmAbout::link(const QString &name) const
{
    // findChild searches all descendants; it returns null when no LinkLabel has that object name.
    return findChild<LinkLabel *>(name);
}

void ShowAboutBox(const QString &site, QWidget *parent)
{
    // Lives on the stack, so it is destroyed as soon as exec() returns.
    TfmAbout box(site, parent);
    box.exec();
}
