/*
 * Adapts the application's help-manager viewer calls to an HtmlHelp. Every query answers by
 * whether the manager's current help file ends in ".chm", and every command forwards to the
 * HtmlHelp with that file and the manager's window as owner. Before setHelpManager and after
 * ShutDown helpFile() is empty, so the viewer declines everything and its commands do nothing.
 */
#include "HTMLHelpViewer2005.h"

#include "HelpManager.h"
#include "HtmlHelp.h"

THTMLHelpViewer::THTMLHelpViewer(HtmlHelp &system) : m_system(system) {}

QString THTMLHelpViewer::helpFile() const
{
    return m_manager ? m_manager->GetHelpFile() : QString();
}

QWidget *THTMLHelpViewer::owner() const
{
    return m_manager ? m_manager->GetHandle() : nullptr;
}

bool THTMLHelpViewer::isHelpFile() const
{
    // Case is ignored, so "Guide.CHM" qualifies as well as "guide.chm".
    return helpFile().endsWith(QLatin1String(".chm"), Qt::CaseInsensitive);
}

QString THTMLHelpViewer::GetViewerName() const
{
    return QStringLiteral("HTMLHelp Viewer");
}

int THTMLHelpViewer::UnderstandsKeyword(const QString &) const
{
    // One, matching the single string GetHelpStrings returns for a help file.
    return isHelpFile() ? 1 : 0;
}

QStringList THTMLHelpViewer::GetHelpStrings(const QString &keyword) const
{
    return isHelpFile() ? QStringList{keyword} : QStringList();
}

bool THTMLHelpViewer::CanShowTableOfContents() const
{
    return isHelpFile();
}

void THTMLHelpViewer::ShowTableOfContents()
{
    if (isHelpFile())
        m_system.displayTableOfContents(helpFile(), owner());
}

void THTMLHelpViewer::ShowHelp(const QString &keyword)
{
    if (isHelpFile())
        m_system.keywordLookup(helpFile(), keyword, true, owner());
}

void THTMLHelpViewer::SoftShutDown()
{
    // Unlike ShutDown, the help manager is kept, so the viewer still answers later calls.
    m_system.closeAll();
}

void THTMLHelpViewer::ShutDown()
{
    m_system.closeAll();
    m_manager = nullptr;
}

bool THTMLHelpViewer::UnderstandsTopic(const QString &) const
{
    return isHelpFile();
}

void THTMLHelpViewer::DisplayTopic(const QString &topic)
{
    if (isHelpFile())
        m_system.displayTopic(TopicAddress(helpFile(), topic), owner());
}

bool THTMLHelpViewer::UnderstandsContext(int, const QString &) const
{
    return isHelpFile();
}

void THTMLHelpViewer::DisplayHelpByContext(int contextId, const QString &helpFileName)
{
    // The check tests the manager's file, while the file that is opened is the name passed in.
    if (isHelpFile())
        m_system.displayContext(helpFileName, contextId, owner());
}

QString THTMLHelpViewer::TopicAddress(const QString &helpFile, const QString &topic)
{
    if (topic.isEmpty())
        return helpFile;
    // ("a.chm", "faq.htm") and ("a.chm", "/faq.htm") both give "a.chm::/faq.htm", the form
    // ChmHelpSystem::displayTopic splits at "::".
    return helpFile + (topic.startsWith(QLatin1Char('/')) ? QStringLiteral("::") : QStringLiteral("::/")) + topic;
}
