/*
 * Builds the help window: tabs holding the contents tree and the index list beside a ChmBrowser
 * that loads every page and image from the archive through chm: URLs. The constructor parses the
 * archive's contents and index sitemaps into the tree and list, storing each entry's topic under
 * TopicRole, and connects clicks to the browser. ChmHelpSystem drives the window through
 * showTopic, showContents and showKeyword, and uses placeBeside to position it when it is first
 * shown. The window owns the archive; the browser keeps only a reference to it.
 */
#include "HelpWindow.h"

#include "ChmArchive.h"
#include "ShellOpen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Where each tree and list item keeps its topic path.
constexpr int TopicRole = Qt::UserRole;

QString notFoundPage(const QString &topic)
{
    // The topic is escaped, so a path containing "<" shows literally.
    return HelpWindow::tr("<html><body><h2>Page not found</h2><p>The help file has no page named "
                          "&ldquo;%1&rdquo;.</p></body></html>")
        .arg(topic.toHtmlEscaped());
}

} // namespace

ChmBrowser::ChmBrowser(const ChmArchive &archive, QWidget *parent) : QTextBrowser(parent), m_archive(archive)
{
    // With link opening off, every click comes to follow(), which keeps chm: links inside the
    // window and hands others to ShellOpen.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ChmBrowser::follow);
}

// "faq.htm#top" gives path "/faq.htm" and fragment "top", that is chm:/faq.htm#top; a missing
// leading "/" is added so the path matches the archive's spelling.
QUrl ChmBrowser::topicUrl(const QString &topic)
{
    QUrl url;
    url.setScheme(QStringLiteral("chm"));
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    const QString path = hash < 0 ? topic : topic.left(hash);
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

QVariant ChmBrowser::loadResource(int type, const QUrl &name)
{
    // Relative names in a page are resolved against the page shown, so "img/a.png" from
    // chm:/sub/page.htm is read as /sub/img/a.png.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != QLatin1String("chm"))
        return QVariant();
    const QByteArray bytes = m_archive.read(url.path());
    // A missing page shows the not-found page; any other missing resource, such as an image, is
    // returned as empty bytes.
    if (bytes.isEmpty() && type == QTextDocument::HtmlResource)
        return notFoundPage(url.path());
    return bytes;
}

void ChmBrowser::follow(const QUrl &link)
{
    // Resolved like loadResource, so "#x" stays on the current page and only other schemes leave
    // the window.
    const QUrl target = source().resolved(link);
    if (target.scheme() == QLatin1String("chm")) {
        setSource(target);
        return;
    }
    ShellOpen(target.toString());
}

QRect HelpWindow::placeBeside(const QRect &asker, const QSize &size, const QRect &screen)
{
    // For a 1920x1080 screen, an asker spanning x 100 to 899 and a 900x620 window, rightRoom is
    // 1919-899=1020, enough, so the window goes at x 900 with its top at the asker's top, at most
    // 1080-620=460. QRect's right() and bottom() are the last pixel, hence the +1s.
    const QSize full = size.boundedTo(screen.size());
    const int rightRoom = screen.right() - asker.right();
    const int leftRoom = asker.left() - screen.left();
    const int belowRoom = screen.bottom() - asker.bottom();
    const int aboveRoom = asker.top() - screen.top();
    const auto besideAt = [&](int x, const QSize &shown) {
        // The window's top follows the asker's top but slides up so its bottom stays on the
        // screen.
        return QRect(QPoint(x, qBound(screen.top(), asker.top(), screen.bottom() + 1 - shown.height())), shown);
    };
    const auto underOrOverAt = [&](int y, const QSize &shown) {
        return QRect(QPoint(qBound(screen.left(), asker.left(), screen.right() + 1 - shown.width()), y), shown);
    };
    // The whole window on one side, the sides before below and above.
    if (rightRoom >= full.width())
        return besideAt(asker.right() + 1, full);
    if (leftRoom >= full.width())
        return besideAt(asker.left() - full.width(), full);
    if (belowRoom >= full.height())
        return underOrOverAt(asker.bottom() + 1, full);
    if (aboveRoom >= full.height())
        return underOrOverAt(asker.top() - full.height(), full);
    // Else a smaller window in the largest room that still reads well, so that the asking
    // window stays in view.
    const QSize least(qMin(480, full.width()), qMin(360, full.height()));
    const QSize sideways(qMax(rightRoom, leftRoom), full.height());
    const QSize upright(full.width(), qMax(belowRoom, aboveRoom));
    const bool sidewaysFits = sideways.width() >= least.width();
    const bool uprightFits = upright.height() >= least.height();
    const auto area = [](const QSize &shown) { return qint64(shown.width()) * shown.height(); };
    // Sideways wins when it fits and is at least as large as upright. With rightRoom 600, leftRoom
    // 100, belowRoom 300 and a 900x620 window, sideways is 600x620 and upright 900x300, whose 300
    // is below 360, so the window goes to the right 600 wide.
    if (sidewaysFits && (!uprightFits || area(sideways) >= area(upright))) {
        return besideAt(rightRoom >= leftRoom ? asker.right() + 1 : asker.left() - sideways.width(), sideways);
    }
    if (uprightFits)
        return underOrOverAt(belowRoom >= aboveRoom ? asker.bottom() + 1 : asker.top() - upright.height(), upright);
    // No room that reads well: at the screen's edge on the side with more room, partly over
    // the asking window.
    return besideAt(rightRoom >= leftRoom ? screen.right() + 1 - full.width() : screen.left(), full);
}

// Qt::Window makes the widget a top-level window even when it has an owner.
HelpWindow::HelpWindow(std::unique_ptr<ChmArchive> archive, QWidget *owner)
    : QWidget(owner, Qt::Window), m_archive(std::move(archive))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(m_archive->title().isEmpty() ? tr("Quillary Help") : m_archive->title());
    resize(900, 620);

    auto *splitter = new QSplitter(this);
    m_tabs = new QTabWidget(splitter);
    m_contents = new QTreeWidget(m_tabs);
    m_contents->setHeaderHidden(true);
    m_tabs->addTab(m_contents, tr("Contents"));

    auto *indexPage = new QWidget(m_tabs);
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    m_indexSearch = new QLineEdit(indexPage);
    m_indexSearch->setPlaceholderText(tr("Type the keyword to find"));
    m_index = new QListWidget(indexPage);
    indexLayout->addWidget(m_indexSearch);
    indexLayout->addWidget(m_index);
    m_tabs->addTab(indexPage, tr("Index"));

    m_page = new ChmBrowser(*m_archive, splitter);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 660});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // A file that names no contents or index reads as empty, which parses to an empty list and
    // leaves the tree or list empty.
    fillContents(HelpSitemap::parse(m_archive->read(m_archive->contentsFile())), nullptr);
    m_contents->expandAll();
    fillIndex(HelpSitemap::parse(m_archive->read(m_archive->indexFile())), QString());

    // Entries with no topic, such as headings, do nothing when clicked.
    const auto openItemTopic = [this](const QVariant &topic) {
        if (!topic.toString().isEmpty())
            m_page->setSource(ChmBrowser::topicUrl(topic.toString()));
    };
    // Both signals are connected, so a single click and a double-click or Enter each open the
    // topic.
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [openItemTopic](QTreeWidgetItem *item) { openItemTopic(item->data(0, TopicRole)); });
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [openItemTopic](QTreeWidgetItem *item) { openItemTopic(item->data(0, TopicRole)); });
    connect(m_index, &QListWidget::itemActivated, this,
            [openItemTopic](QListWidgetItem *item) { openItemTopic(item->data(TopicRole)); });
    connect(m_index, &QListWidget::itemClicked, this,
            [openItemTopic](QListWidgetItem *item) { openItemTopic(item->data(TopicRole)); });
    connect(m_indexSearch, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    // The table of contents follows the page shown.
    connect(m_page, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        // Items are compared by path only, so a fragment does not matter; the first in tree order
        // is selected, and when none matches the selection is left unchanged.
        for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
            if (ChmBrowser::topicUrl((*it)->data(0, TopicRole).toString()).path() == url.path()) {
                m_contents->setCurrentItem(*it);
                return;
            }
        }
    });
    // Enter in the search box opens the entry filterIndex last selected.
    connect(m_indexSearch, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem *item = m_index->currentItem())
            m_page->setSource(ChmBrowser::topicUrl(item->data(TopicRole).toString()));
    });
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::fillContents(const QList<HelpSitemapEntry> &entries, QTreeWidgetItem *parent)
{
    for (const HelpSitemapEntry &entry : entries) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, entry.name);
        item->setData(0, TopicRole, entry.local);
        fillContents(entry.children, item);
    }
}

void HelpWindow::fillIndex(const QList<HelpSitemapEntry> &entries, const QString &prefix)
{
    for (const HelpSitemapEntry &entry : entries) {
        // A child "Apply" under "Styles" becomes "Styles, Apply" and is listed right after its
        // parent, so the list keeps sitemap order and is not sorted.
        const QString name = prefix.isEmpty() ? entry.name : prefix + QStringLiteral(", ") + entry.name;
        auto *item = new QListWidgetItem(name, m_index);
        item->setData(TopicRole, entry.local);
        fillIndex(entry.children, name);
    }
}

void HelpWindow::filterIndex(const QString &text)
{
    // Like the index of any help viewer: typing moves to the first keyword that starts with the text.
    for (int row = 0; row < m_index->count(); ++row) {
        // The first match in list order wins; empty text matches row 0, and when nothing matches
        // the selection stays.
        if (m_index->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            m_index->setCurrentRow(row);
            m_index->scrollToItem(m_index->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpWindow::showTopic(const QString &topic)
{
    // An empty topic shows the archive's default topic.
    m_page->setSource(ChmBrowser::topicUrl(topic.isEmpty() ? m_archive->defaultTopic() : topic));
}

void HelpWindow::showContents()
{
    // Tab 0 is Contents; the default topic is shown only when no page is shown yet, so the current
    // page is kept.
    m_tabs->setCurrentIndex(0);
    if (m_page->source().isEmpty())
        showTopic(QString());
}

QString HelpWindow::topicForKeyword(const QString &keyword) const
{
    const QString wanted = keyword.trimmed();
    if (wanted.isEmpty())
        return QString();
    // An exact match beats a prefix: with "Styles" and "Styles, Apply", "styles" finds the first
    // exactly and "sty" finds the first by prefix. A matched heading with no topic returns empty,
    // so it counts as not found.
    for (int row = 0; row < m_index->count(); ++row)
        if (m_index->item(row)->text().compare(wanted, Qt::CaseInsensitive) == 0)
            return m_index->item(row)->data(TopicRole).toString();
    for (int row = 0; row < m_index->count(); ++row)
        if (m_index->item(row)->text().startsWith(wanted, Qt::CaseInsensitive))
            return m_index->item(row)->data(TopicRole).toString();
    return QString();
}

bool HelpWindow::showKeyword(const QString &keyword, bool showIndexWhenMissing)
{
    const QString topic = topicForKeyword(keyword);
    if (!topic.isEmpty()) {
        showTopic(topic);
        return true;
    }
    if (showIndexWhenMissing) {
        // Tab 1 is Index; setting the text fires textChanged, so filterIndex selects the first
        // entry starting with the keyword.
        m_tabs->setCurrentIndex(1);
        m_indexSearch->setText(keyword);
        m_indexSearch->setFocus();
        if (m_page->source().isEmpty())
            showTopic(QString());
    }
    return false;
}

QString HelpWindow::currentTopic() const
{
    // Only the path, without any fragment, such as "/faq.htm".
    return m_page->source().path();
}
