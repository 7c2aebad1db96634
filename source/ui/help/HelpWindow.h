#pragma once

#include "HelpSitemap.h"

#include <QTextBrowser>
#include <QWidget>
#include <memory>

class ChmArchive;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Shows the pages of a compiled help file; links inside the file stay in the window, others go to
// the user's browser.
class ChmBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    ChmBrowser(const ChmArchive &archive, QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

    // The address of a topic inside the help file ("chm:/faq.htm").
    static QUrl topicUrl(const QString &topic);

private:
    void follow(const QUrl &link);

    const ChmArchive &m_archive;
};

// The help window of one help file: the table of contents and the index beside the topic.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(std::unique_ptr<ChmArchive> archive, QWidget *owner = nullptr);
    ~HelpWindow() override;
    Q_DISABLE_COPY_MOVE(HelpWindow)

    const ChmArchive &archive() const { return *m_archive; }

    // Shows a topic ("/faq.htm", "faq.htm#top"); the file's default topic when empty.
    void showTopic(const QString &topic);
    void showContents();
    // Shows the topic of an index keyword; when none matches, the index with the keyword typed in
    // it if showIndexWhenMissing. Returns whether a topic was found.
    bool showKeyword(const QString &keyword, bool showIndexWhenMissing);
    // The index's topic for a keyword (exact match first, then the first entry that starts with it,
    // case ignored); empty when none.
    QString topicForKeyword(const QString &keyword) const;

    QString currentTopic() const;

    // Where a help window of this size goes beside a window (its frame on the screen): right of
    // it, else left, below, above where the screen has room for the whole window; else smaller,
    // in the largest such room that still reads well; else at the screen's edge on the side
    // with more room, partly over the window. On the screen and no larger than it.
    static QRect placeBeside(const QRect &asker, const QSize &size, const QRect &screen);
    QTabWidget *navigation() const { return m_tabs; }
    QTreeWidget *contents() const { return m_contents; }
    QListWidget *index() const { return m_index; }
    ChmBrowser *page() const { return m_page; }

private:
    void fillContents(const QList<HelpSitemapEntry> &entries, QTreeWidgetItem *parent);
    void fillIndex(const QList<HelpSitemapEntry> &entries, const QString &prefix);
    void filterIndex(const QString &text);

    std::unique_ptr<ChmArchive> m_archive;
    QTabWidget *m_tabs = nullptr;
    QTreeWidget *m_contents = nullptr;
    QLineEdit *m_indexSearch = nullptr;
    QListWidget *m_index = nullptr;
    ChmBrowser *m_page = nullptr;
};
