#pragma once

#include <QStringList>

class HelpManager;
class HtmlHelp;
class QWidget;

// The viewer through which the application's help system shows a compiled HTML help file. It
// serves only help files (the name ends in ".chm", any case) and declines everything else, so the
// help system does not use it for other files.
class THTMLHelpViewer final
{
public:
    explicit THTMLHelpViewer(HtmlHelp &system);
    Q_DISABLE_COPY_MOVE(THTMLHelpViewer)

    // Registration hands over the help manager, kept until ShutDown.
    void setHelpManager(HelpManager *manager) { m_manager = manager; }
    HelpManager *helpManager() const { return m_manager; }
    int viewerId() const { return m_viewerId; }

    QString GetViewerName() const;
    int UnderstandsKeyword(const QString &keyword) const;
    // Always a list (never missing): the keyword when the file is a help file, otherwise empty.
    QStringList GetHelpStrings(const QString &keyword) const;
    bool CanShowTableOfContents() const;
    void ShowTableOfContents();
    void ShowHelp(const QString &keyword);
    void NotifyID(int viewerId) { m_viewerId = viewerId; }
    void SoftShutDown();
    void ShutDown();
    bool UnderstandsTopic(const QString &topic) const;
    void DisplayTopic(const QString &topic);
    bool UnderstandsContext(int contextId, const QString &helpFileName) const;
    void DisplayHelpByContext(int contextId, const QString &helpFileName);

    // The help file followed by the topic's address: "::" and the topic when it starts with "/",
    // "::/" and the topic otherwise, nothing for an empty topic (the default topic).
    static QString TopicAddress(const QString &helpFile, const QString &topic);

private:
    bool isHelpFile() const;
    QString helpFile() const;
    QWidget *owner() const;

    HtmlHelp &m_system;
    HelpManager *m_manager = nullptr;
    int m_viewerId = 0;
};
