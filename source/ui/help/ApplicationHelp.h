#pragma once

#include "HTMLHelpViewer2005.h"
#include "HelpManager.h"
#include "HtmlHelp.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

// The application's help system: names the help file ("quillary.chm"), owns the help viewer and
// the HTML help system behind it, and opens the topic of the active window on F1. One exists while
// the program runs; current() reaches it.
class ApplicationHelp final : public QObject, public HelpManager
{
    Q_OBJECT

public:
    // Without a system of its own it uses the program's (ChmHelpSystem).
    explicit ApplicationHelp(std::unique_ptr<HtmlHelp> system = nullptr);
    ~ApplicationHelp() override;
    Q_DISABLE_COPY_MOVE(ApplicationHelp)

    static ApplicationHelp *current();

    void setHelpFile(const QString &fileName) { m_helpFile = fileName; }
    QString GetHelpFile() const override { return m_helpFile; }
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The window whose F1 is being served, else the owner.
    QWidget *GetHandle() const override { return m_asking ? m_asking : m_owner; }

    THTMLHelpViewer &viewer() { return m_viewer; }
    HtmlHelp &system() { return *m_system; }

    // The help file at its default topic, with no owner window ("Documentation").
    void showDocumentation();
    // The topic of a window and, for the main window, of its current tab.
    static QString topicFor(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<HtmlHelp> m_system;
    THTMLHelpViewer m_viewer;
    QString m_helpFile = QStringLiteral("quillary.chm");
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_asking;
};
