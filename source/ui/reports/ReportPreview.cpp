/*
 * Shows a PreparedReport one page at a time in a ReportPageView inside a scroll area, under a tool
 * bar for opening, saving, printing, zooming, moving between pages and finding text. reportChanged
 * is the single reset point: the constructor and a successful openFrom both call it to set the
 * page range, clear the find state and highlight, show the first page and apply the zoom again.
 * m_fit records whether the zoom follows the window, so resizeEvent can recompute it. m_foundPage
 * and m_foundItem hold the last hit, so each find continues after it. File choices and messages go
 * through UiPrompts; saving writes either a PDF through ReportRenderer or the report's own format
 * through AtomicFile.
 */
#include "ReportPreview.h"

#include "AtomicFile.h"
#include "Icons.h"
#include "ReportPageView.h"
#include "ReportRenderer.h"
#include "UiPrompts.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The save filter offers both formats; saveTo chooses between them by the ".pdf" suffix alone.
QString reportFilter()
{
    return ReportPreview::tr("PDF files (*.pdf);;Quillary reports (*.qrp)");
}

// Opening offers only the report format, since openFrom reads files through PreparedReport::load
// and nothing else.
QString openFilter()
{
    return ReportPreview::tr("Quillary reports (*.qrp)");
}

// Zoom choices of the tool bar: a factor, or 0 and -1 for the page width and the whole page.
const QVector<QPair<const char *, double>> ZoomChoices = {{"50 %", 0.5},
                                                          {"75 %", 0.75},
                                                          {"100 %", 1.0},
                                                          {"150 %", 1.5},
                                                          {"200 %", 2.0},
                                                          {QT_TRANSLATE_NOOP("ReportPreview", "Page width"), 0},
                                                          {QT_TRANSLATE_NOOP("ReportPreview", "Whole page"), -1}};

} // namespace

ReportPreview::ReportPreview(PreparedReport report, UiPrompts &prompts, QWidget *parent)
    : QDialog(parent), m_report(std::move(report)), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setSizeGripEnabled(true);
    // The layout must exist before buildToolBar runs, because it adds the bar through layout();
    // adding the scroll area afterwards puts the page below the bar.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view keeps a reference to m_report, the member itself. openFrom move-assigns a loaded
    // report into that same member, so the view shows the new report without being rebuilt.
    m_view = new ReportPageView(m_report, m_scroll);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    resize(900, 760);
    // This must come last: it uses the page box, the page count label, the view and the scroll
    // area, all of which are created above.
    reportChanged();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview"));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(bar);
    // Each command becomes a bar action with an optional icon, an object name and an optional
    // shortcut, and its triggered signal is connected to the handler.
    const auto command = [this, bar](const char *name, const char *icon, const QString &caption, auto handler,
                                     const QKeySequence &key = {}) {
        QAction *action = bar->addAction(icon ? Icons::get(QLatin1String(icon)) : QIcon(), caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    command(
        "acOpen", "open", tr("Open..."), [this] { openReport(); }, QKeySequence::Open);
    command(
        "acSave", "saveas", tr("Save..."), [this] { saveReport(); }, QKeySequence::Save);
    command(
        "acPrint", "print", tr("Print..."), [this] { printReport(); }, QKeySequence::Print);
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (const auto &choice : ZoomChoices)
        m_zoomBox->addItem(tr(choice.first));
    // Index 2 is "100 %", which matches the starting m_zoom of 1.
    m_zoomBox->setCurrentIndex(2);
    // activated fires only when the user picks an entry, not when code sets the index, so
    // setCurrentIndex above applies no zoom.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();

    // The navigation actions pass page numbers that may be out of range and let showPage clamp
    // them; on page 0, "<" asks for -1, which clamps back to 0 and does nothing.
    bar->addAction(QStringLiteral("|<"), this, [this] { showPage(0); })->setToolTip(tr("First page"));
    bar->addAction(QStringLiteral("<"), this, [this] { showPage(m_page - 1); })->setToolTip(tr("Previous page"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("sePage"));
    // The spin box counts from 1 and showPage from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(bar);
    m_pageCount->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(m_pageCount);
    bar->addAction(QStringLiteral(">"), this, [this] { showPage(m_page + 1); })->setToolTip(tr("Next page"));
    bar->addAction(QStringLiteral(">|"), this, [this] { showPage(int(m_report.pages.size()) - 1); })
        ->setToolTip(tr("Last page"));
    bar->addSeparator();

    m_findBox = new QLineEdit(bar);
    m_findBox->setObjectName(QStringLiteral("edFind"));
    m_findBox->setPlaceholderText(tr("Find text"));
    m_findBox->setClearButtonEnabled(true);
    m_findBox->setFixedWidth(160);
    connect(m_findBox, &QLineEdit::returnPressed, this, [this] { findNext(m_findBox->text()); });
    bar->addWidget(m_findBox);
    command("acFind", "search", tr("Find"), [this] { findNext(m_findBox->text()); });
    bar->addSeparator();
    command("acClose", "exit", tr("Close"), [this] { reject(); });
}

void ReportPreview::reportChanged()
{
    setWindowTitle(tr("Preview - %1").arg(m_report.title));
    const int pages = int(m_report.pages.size());
    {
        // Blocked so that changing the range, which may clamp the value, does not call showPage
        // before m_page is reset below.
        const QSignalBlocker quiet(m_pageBox);
        // The range is kept at least 1, even for a report with no pages.
        m_pageBox->setRange(1, qMax(1, pages));
    }
    m_pageCount->setText(tr("of %1").arg(pages));
    m_foundPage = -1;
    m_foundItem = -1;
    m_view->setHighlight({});
    // Setting -1 stops showPage(0) from returning early when the old report was also on page 0, so
    // the view and the spin box still move to the new report.
    m_page = -1;
    showPage(0);
    // This applies the current factor again without recomputing a page-width or whole-page fit;
    // m_fit is left as it was.
    setZoom(m_zoom);
}

void ReportPreview::showPage(int page)
{
    // For example, with 5 pages a request for 7 becomes 4 and -3 becomes 0; with no pages
    // everything becomes 0.
    page = qBound(0, page, qMax(0, int(m_report.pages.size()) - 1));
    // Returning here keeps the scroll position when the page does not change.
    if (page == m_page)
        return;
    m_page = page;
    {
        const QSignalBlocker quiet(m_pageBox);
        m_pageBox->setValue(page + 1);
    }
    m_view->setPage(page);
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    m_view->setZoom(m_zoom);
}

void ReportPreview::zoomToPageWidth()
{
    m_fit = Fit::Width;
    // Subtracts a fixed 24 pixels and the width of a vertical scroll bar, so the page still fits
    // once the bar appears. With an 850-pixel viewport, a 17-pixel bar and a page 794 units wide,
    // the zoom is 809 / 794, about 1.02.
    const double available = m_scroll->viewport()->width() - 24 - m_scroll->verticalScrollBar()->sizeHint().width();
    setZoom(available / m_report.pageSize().width());
}

void ReportPreview::zoomToWholePage()
{
    m_fit = Fit::Page;
    const QSizeF paper = m_report.pageSize();
    const QSize available = m_scroll->viewport()->size() - QSize(24, 24);
    // The smaller of the two ratios makes both directions fit. In an 800 × 600 space with a 794 ×
    // 1123 page, the ratios are 1.01 and 0.53, so the zoom is 0.53.
    setZoom(qMin(available.width() / paper.width(), available.height() / paper.height()));
}

void ReportPreview::zoomChosen(int index)
{
    // QVector::value returns a default pair for an index out of range, and its factor of 0 selects
    // page width.
    const double factor = ZoomChoices.value(index).second;
    if (factor == 0)
        zoomToPageWidth();
    else if (factor < 0)
        zoomToWholePage();
    else {
        // A fixed factor ends any fitting, so later resizes leave the zoom alone.
        m_fit = Fit::None;
        setZoom(factor);
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The fit is recomputed from the new viewport after the base class has handled the resize.
    if (m_fit == Fit::Width)
        zoomToPageWidth();
    else if (m_fit == Fit::Page)
        zoomToWholePage();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Keys not handled here, and Home or End without Ctrl, go to QDialog, which for example closes
    // the dialog on Escape.
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(int(m_report.pages.size()) - 1);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the find box, never to closing the preview.
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool ReportPreview::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int pages = int(m_report.pages.size());
    if (pages == 0)
        return false;
    // The first search, or one after a miss, starts at item 0 of the page shown; later searches
    // start at the item after the last hit.
    int page = m_foundPage < 0 ? m_page : m_foundPage;
    int item = m_foundPage < 0 ? 0 : m_foundItem + 1;
    // Every item once, starting after the last hit and going round.
    for (int seen = 0; seen <= pages; ++seen, ++page, item = 0) {
        // The loop makes pages + 1 passes so the starting page is visited again from item 0. With
        // 3 pages and the last hit at page 1, item 4, it searches page 1 from item 5, then pages 2
        // and 0, then page 1 from item 0; item 4 is found again if it is the only hit.
        const int p = page % pages;
        const QVector<PreparedItem> items = m_report.pageItems(p);
        for (int i = item; i < items.size(); ++i) {
            if (items[i].text.contains(text, Qt::CaseInsensitive)) {
                m_foundPage = p;
                m_foundItem = i;
                showPage(p);
                m_view->setHighlight(text);
                // Bring the hit into view.
                const double y = items[i].rect.top() * m_zoom;
                m_scroll->ensureVisible(m_scroll->viewport()->width() / 2, int(y) + 12, 0, 60);
                return true;
            }
        }
    }
    // After a miss the state is cleared, so the next search starts again from the page shown.
    m_foundPage = -1;
    m_foundItem = -1;
    m_view->setHighlight({});
    m_prompts.showMessage(tr("The text \"%1\" was not found.").arg(text));
    return false;
}

bool ReportPreview::saveTo(const QString &path, QString *error) const
{
    // The suffix test ignores case, so "june.PDF" is written as a PDF.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ReportRenderer::writePdf(m_report, path, error);
    // Written in one step: a failure keeps an earlier file and says why, a full disk included.
    QByteArray bytes;
    // The report is first serialised into memory, so a serialisation error is reported before any
    // file is touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (!m_report.save(buffer))
        reason = buffer.errorString();
    else if (AtomicFile::write(path, bytes, &reason))
        return true;
    *error = ReportPreview::tr("The report cannot be saved to \"%1\": %2").arg(path, reason);
    return false;
}

bool ReportPreview::openFrom(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = ReportPreview::tr("The report \"%1\" cannot be opened: %2").arg(path, file.errorString());
        return false;
    }
    // The file is loaded into a separate object, so a failed load leaves the report on screen
    // unchanged.
    PreparedReport loaded;
    if (!PreparedReport::load(file, &loaded, error))
        return false;
    m_report = std::move(loaded);
    // The new report may differ in its page count, title and text, so all page and find state is
    // reset.
    reportChanged();
    return true;
}

void ReportPreview::saveReport()
{
    UiPrompts::FileRequest request;
    request.caption = tr("Save Report");
    request.filter = reportFilter();
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = m_prompts.chooseSaveFile(request);
    QString error;
    // An empty path does nothing; a failed save shows its reason.
    if (!path.isEmpty() && !saveTo(path, &error))
        m_prompts.showMessage(error);
}

void ReportPreview::openReport()
{
    UiPrompts::FileRequest request;
    request.caption = tr("Open Report");
    request.filter = openFilter();
    request.defaultSuffix = QStringLiteral("qrp");
    const QString path = m_prompts.chooseOpenFile(request);
    QString error;
    if (!path.isEmpty() && !openFrom(path, &error))
        m_prompts.showMessage(error);
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(m_report.paper));
    printer.setDocName(m_report.title);
    // By default all pages are printed, and the dialog allows no page outside the report.
    printer.setFromTo(1, int(m_report.pages.size()));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(m_report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // ReportRenderer::print applies whatever range the user chose in the dialog.
    if (!ReportRenderer::print(m_report, printer))
        m_prompts.showMessage(tr("The report cannot be printed."));
}
