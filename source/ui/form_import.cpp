/*
 * Lets the user import one or more files, with the options of each and a preview of the rows to be
 * stored. The dialog keeps the sources in m_sources and the index of the one on show in m_current.
 * showOptions copies the current source into the widgets, and m_showing stops the widget signals
 * from re-reading while it does. Every later change of a widget goes through reread: takeOptions
 * copies the widgets back into the sources, BookImport builds a new preview of all of them behind
 * a progress window, and the model and summary show it. The constructor fills the lists, shows the
 * first file and only then connects the signals and reads once.
 */
#include "form_import.h"

#include "CommandGuard.h"
#include "StepProgress.h"
#include "formats.h"
#include "import/BookImport.h"
#include "import/ImportPreviewModel.h"
#include "modal_results.h"
#include "ui_form_import.h"

#include "model.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

// Selects the item whose data is value, adding one named text when the list has none.
void selectData(QComboBox *box, const QVariant &value, const QString &text)
{
    // findData gives -1 when no item carries the value; the added item stays in the list
    // afterwards, so the value can be chosen again later.
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(text, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Gives an empty string for a value that no case matches.
QString formatName(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Csv:
        return QStringLiteral("CSV");
    case ImportFormat::Qif:
        return QStringLiteral("QIF");
    case ImportFormat::Ofx:
        return QStringLiteral("OFX");
    }
    return {};
}

// The Category column's editor: the book's categories of the row's type, or none.
class CategoryDelegate final : public QStyledItemDelegate
{
public:
    CategoryDelegate(const ImportPreviewModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    // When there is no preview yet or the row is past its end, the editor is an empty combo box.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *box = new QComboBox(parent);
        const ImportPreview *preview = m_model.preview();
        if (!preview || index.row() >= preview->rows().size())
            return box;
        // An income row lists the income categories; a row of any other type lists the expense
        // ones.
        const int type = preview->rows().at(index.row()).typeId == ttIncome ? ttIncome : ttExpense;
        // The first item carries id 0 and stands for no category.
        box->addItem(QCoreApplication::translate("Import", "(none)"), 0);
        for (const ImportPreview::CategoryChoice &choice : preview->categories()) {
            if (choice.type == type)
                box->addItem(choice.name, choice.id);
        }
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // A value that is not in the list (findData gives -1) selects item 0, "(none)".
        box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Hands the chosen category id to the model under EditRole.
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }

private:
    // The model and this delegate are both children of the dialog, so the reference stays valid as
    // long as the delegate does.
    const ImportPreviewModel &m_model;
};

} // namespace

// Wraps the single source in a one-element vector and delegates to the constructor that takes
// several sources.
TfmImport::TfmImport(BookImport &imports, const QString &fileName, ImportSource source, QWidget *parent)
    : TfmImport(
          imports,
          [&source] {
              std::vector<ImportSource> sources;
              sources.push_back(std::move(source));
              return sources;
          }(),
          parent)
{
    // Replaces the label set by the other constructor (the source's own name) with the name of
    // fileName without its directory, followed by the format.
    ui->laFile->setText(
        QStringLiteral("%1 (%2)").arg(QFileInfo(fileName).fileName(), formatName(this->source().format())));
}

TfmImport::TfmImport(BookImport &imports, std::vector<ImportSource> sources, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmImport>()), m_imports(imports), m_sources(std::move(sources))
{
    // source() reads m_sources.at(m_current), so an empty vector would make it throw.
    Q_ASSERT(!m_sources.empty());
    ui->setupUi(this);
    m_model = new ImportPreviewModel(this);
    ui->tvPreview->setModel(m_model);
    ui->tvPreview->setItemDelegateForColumn(ImportPreviewModel::Category, new CategoryDelegate(*m_model, this));
    ui->tvPreview->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed);
    ui->tvPreview->verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels, with no row numbers.
    ui->tvPreview->verticalHeader()->setDefaultSectionSize(ui->tvPreview->fontMetrics().height() + 6);
    QHeaderView *header = ui->tvPreview->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The notes get the room; a long reason in the state column is cut and shown whole as tip.
    header->setSectionResizeMode(ImportPreviewModel::Notes, QHeaderView::Stretch);
    header->setSectionResizeMode(ImportPreviewModel::State, QHeaderView::Interactive);
    // The state column starts at 260 pixels and the user may resize it.
    header->resizeSection(ImportPreviewModel::State, 260);
    // The file column only tells files apart: a long name is cut and shown whole as tip.
    const bool severalFiles = m_sources.size() > 1;
    header->setSectionResizeMode(ImportPreviewModel::File, QHeaderView::Interactive);
    header->resizeSection(ImportPreviewModel::File, 120);
    // With a single file the File column, the file list and its label are hidden and laFile names
    // the file instead.
    ui->tvPreview->setColumnHidden(ImportPreviewModel::File, !severalFiles);
    ui->laFile->setVisible(!severalFiles);
    ui->laFiles->setVisible(severalFiles);
    ui->cbFiles->setVisible(severalFiles);
    for (const ImportSource &file : m_sources)
        ui->cbFiles->addItem(QStringLiteral("%1 (%2)").arg(file.name(), formatName(file.format())));
    // laFile shows the first entry; the single-file constructor overwrites it afterwards.
    ui->laFile->setText(ui->cbFiles->itemText(0));
    // The statements group stays hidden until showStatements finds more than one statement.
    ui->gbStatements->hide();

    // The lists must be filled before showFile: showOptions selects by data, and on an empty list
    // selectData would add a stray item for each value.
    fillChoices();
    showFile(0);

    // Connected only after the widgets hold the first file's options, so that filling them does
    // not start a read.
    for (QComboBox *box :
         {ui->cbSeparator, ui->cbQuote, ui->cbEncoding, ui->cbDateOrder, ui->cbDecimal, ui->cbOfxNotes})
        connect(box, &QComboBox::currentIndexChanged, this, guarded(this, &TfmImport::reread));
    for (QComboBox *box : columnBoxes())
        connect(box, &QComboBox::currentIndexChanged, this, guarded(this, &TfmImport::reread));
    for (QSpinBox *box : {ui->sbHeaderRow, ui->sbFirstRow})
        connect(box, &QSpinBox::valueChanged, this, guarded(this, &TfmImport::reread));
    for (QCheckBox *box : {ui->chCreateCategories, ui->chSentenceCase, ui->chTurnSigns})
        connect(box, &QCheckBox::toggled, this, guarded(this, &TfmImport::reread));
    // Choosing another file only shows its options; it starts no read, as showOptions sets
    // m_showing.
    connect(ui->cbFiles, &QComboBox::currentIndexChanged, this, guarded(this, &TfmImport::showFile));
    connect(ui->lwStatements, &QListWidget::itemChanged, this, guarded(this, &TfmImport::statementTicked));
    // The three tick buttons change only the model's ticks, without reading the files again.
    connect(ui->btSelectAll, &QPushButton::clicked, this, [this] { m_model->setAllTicked(true); });
    connect(ui->btSelectNone, &QPushButton::clicked, this, [this] { m_model->setAllTicked(false); });
    connect(ui->btInvert, &QPushButton::clicked, this, [this] { m_model->invertTicks(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, guarded(this, &TfmImport::updateSummary));
    // Import closes with Ok; the caller then takes the ticked rows from preview().
    connect(ui->btImport, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmImport::reject);

    // The first read; if the user cancels it before the dialog is shown, readCancelled() reports
    // it.
    reread();
}

// The options shown are the chosen file's: a CSV file has rows, separators and columns to choose;
// a QIF file has its dates, decimals and encoding; an OFX statement says all of that itself and
// has its NAME and MEMO. The signs of any file can be turned round.
void TfmImport::showFile(int index)
{
    // Ignores an index outside the sources, such as the -1 a combo box reports when it has no
    // current item.
    if (index < 0 || std::size_t(index) >= m_sources.size())
        return;
    m_current = std::size_t(index);
    const ImportFormat format = source().format();
    const bool csv = format == ImportFormat::Csv;
    const bool qif = format == ImportFormat::Qif;
    const bool ofx = format == ImportFormat::Ofx;
    // The column group is shown for a CSV file only.
    ui->gbColumns->setVisible(csv);
    const auto show = [](std::initializer_list<QWidget *> widgets, bool visible) {
        for (QWidget *widget : widgets)
            widget->setVisible(visible);
    };
    show({ui->laSeparator, ui->cbSeparator, ui->laQuote, ui->cbQuote, ui->laHeaderRow, ui->sbHeaderRow, ui->laFirstRow,
          ui->sbFirstRow},
         csv);
    // Encoding, date order and decimal separator are shared by CSV and QIF; OFX shows only its
    // notes choice.
    show({ui->laEncoding, ui->cbEncoding, ui->laDateOrder, ui->cbDateOrder, ui->laDecimal, ui->cbDecimal}, csv || qif);
    show({ui->laOfxNotes, ui->cbOfxNotes}, ofx);
    // Fills the now visible widgets from the newly chosen source.
    showOptions();
}

TfmImport::~TfmImport() = default;

const ImportPreview *TfmImport::preview() const
{
    return m_model->preview();
}

OfxReader::Notes TfmImport::ofxNotes() const
{
    // The combo box's item data holds the enum's value as an int, set in fillChoices.
    return OfxReader::Notes(ui->cbOfxNotes->currentData().toInt());
}

void TfmImport::reject()
{
    // The close box and Escape end the dialog with ModalResult::Cancel rather than QDialog's
    // Rejected.
    done(ModalResult::Cancel);
}

QVector<QComboBox *> TfmImport::columnBoxes() const
{
    return {ui->cbDateColumn,  ui->cbAmountColumn, ui->cbInColumn,       ui->cbOutColumn,
            ui->cbNotesColumn, ui->cbMemoColumn,   ui->cbCategoryColumn, ui->cbTypeColumn};
}

void TfmImport::fillChoices()
{
    // Each separator and quote item carries its character code, which takeOptions turns back into
    // a char.
    ui->cbSeparator->addItem(tr("Comma ( , )"), int(','));
    ui->cbSeparator->addItem(tr("Semicolon ( ; )"), int(';'));
    ui->cbSeparator->addItem(tr("Tab"), int('\t'));
    ui->cbSeparator->addItem(tr("Vertical bar ( | )"), int('|'));
    ui->cbQuote->addItem(tr("Double quote ( \" )"), int('"'));
    ui->cbQuote->addItem(tr("Single quote ( ' )"), int('\''));
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Latin1, TextEncoding::Windows1252})
        ui->cbEncoding->addItem(TextEncodings::name(encoding), int(encoding));
    ui->cbDateOrder->addItem(tr("Day, month, year"), int(DateOrder::DayMonthYear));
    ui->cbDateOrder->addItem(tr("Month, day, year"), int(DateOrder::MonthDayYear));
    ui->cbDateOrder->addItem(tr("Year, month, day (ISO)"), int(DateOrder::YearMonthDay));
    // The decimal items carry a bool: true for a decimal comma.
    ui->cbDecimal->addItem(tr("Decimal point (1,234.56)"), false);
    ui->cbDecimal->addItem(tr("Decimal comma (1.234,56)"), true);
    ui->cbOfxNotes->addItem(tr("Name - memo"), int(OfxReader::Notes::NameAndMemo));
    ui->cbOfxNotes->addItem(tr("Memo - name"), int(OfxReader::Notes::MemoAndName));
    ui->cbOfxNotes->addItem(tr("Name"), int(OfxReader::Notes::Name));
    ui->cbOfxNotes->addItem(tr("Memo"), int(OfxReader::Notes::Memo));
    ui->cbOfxNotes->addItem(tr("Name, or memo when there is no name"), int(OfxReader::Notes::NameElseMemo));
    // The choice is the same for every OFX file: it starts as the first one's.
    for (const ImportSource &file : m_sources) {
        if (file.format() == ImportFormat::Ofx) {
            ui->cbOfxNotes->setCurrentIndex(ui->cbOfxNotes->findData(int(file.ofxNotes)));
            break;
        }
    }
}

void TfmImport::fillColumnChoices()
{
    // The titles come from the current source, so this runs again whenever another file is shown
    // or its separator, quote, encoding or header row change.
    const QStringList titles = source().csvColumnTitles();
    for (QComboBox *box : columnBoxes()) {
        box->clear();
        // Item data is the 0-based column, or -1 for no column; the text counts from 1, so titles
        // Date and Amount give "(none)", "1: Date" (0) and "2: Amount" (1).
        box->addItem(tr("(none)"), -1);
        for (int column = 0; column < titles.size(); ++column)
            box->addItem(QStringLiteral("%1: %2").arg(column + 1).arg(titles.at(column)), column);
    }
}

// The widgets show the source's options; the rows count from 1 for the user.
void TfmImport::showOptions()
{
    // The old value is restored at the end, so a call made while m_showing is already set (as from
    // reread) leaves it set.
    const bool showing = m_showing;
    m_showing = true;
    const bool csv = source().format() == ImportFormat::Csv;
    const CsvOptions &options = source().csvOptions;
    const QifReader::Conventions &conventions = source().qifConventions;
    // A QIF source takes encoding, date order and decimal comma from its conventions; separator,
    // quote and rows always come from csvOptions.
    const TextEncoding encoding = csv ? options.encoding : conventions.encoding;
    const DateOrder order = csv ? options.dateOrder : conventions.dateOrder;
    const bool comma = csv ? options.decimalComma : conventions.decimalComma;
    // A separator that is not in the list is added and shown in quotes, for example a colon as ":"
    // inside double quotes.
    selectData(ui->cbSeparator, int(options.separator),
               QStringLiteral("\"%1\"").arg(QChar::fromLatin1(options.separator)));
    selectData(ui->cbQuote, int(options.quote), QStringLiteral("\"%1\"").arg(QChar::fromLatin1(options.quote)));
    selectData(ui->cbEncoding, int(encoding), TextEncodings::name(encoding));
    selectData(ui->cbDateOrder, int(order), QString());
    selectData(ui->cbDecimal, comma, QString());
    // Stored rows count from 0 and the spin boxes from 1: headerRow 0 shows as 1.
    ui->sbHeaderRow->setValue(options.headerRow + 1);
    ui->sbFirstRow->setValue(options.firstDataRow + 1);
    ui->chTurnSigns->setChecked(source().turnSigns);
    // The column lists are rebuilt before their choices are selected, so a stored column past the
    // last title is added with its 1-based number, e.g. column 7 as "8".
    fillColumnChoices();
    const int columns[] = {options.dateColumn,  options.amountColumn,      options.inColumn,       options.outColumn,
                           options.notesColumn, options.secondNotesColumn, options.categoryColumn, options.typeColumn};
    const QVector<QComboBox *> boxes = columnBoxes();
    // columns[] must keep columnBoxes' order; the memo box stands for secondNotesColumn.
    for (int i = 0; i < boxes.size(); ++i)
        selectData(boxes.at(i), columns[i], QStringLiteral("%1").arg(columns[i] + 1));
    m_showing = showing;
}

void TfmImport::takeOptions()
{
    // Sentence case and the OFX notes choice go to every source; the other options go to the
    // current source only.
    for (ImportSource &file : m_sources) {
        file.sentenceCase = ui->chSentenceCase->isChecked();
        if (file.format() == ImportFormat::Ofx)
            file.ofxNotes = ofxNotes();
    }
    ImportSource &current = m_sources.at(m_current);
    current.turnSigns = ui->chTurnSigns->isChecked();
    CsvOptions &options = current.csvOptions;
    const auto encoding = TextEncoding(ui->cbEncoding->currentData().toInt());
    const auto order = DateOrder(ui->cbDateOrder->currentData().toInt());
    const bool comma = ui->cbDecimal->currentData().toBool();
    // A QIF source keeps order, decimal comma and encoding in its conventions and nothing else; an
    // OFX source keeps only what was set above.
    if (current.format() == ImportFormat::Qif) {
        current.qifConventions = {order, comma, encoding};
        return;
    }
    if (current.format() != ImportFormat::Csv)
        return;
    options.separator = char(ui->cbSeparator->currentData().toInt());
    options.quote = char(ui->cbQuote->currentData().toInt());
    options.encoding = encoding;
    options.dateOrder = order;
    options.decimalComma = comma;
    // The spin boxes count from 1, the stored rows from 0.
    options.headerRow = ui->sbHeaderRow->value() - 1;
    options.firstDataRow = ui->sbFirstRow->value() - 1;
    // Must keep columnBoxes' order, as in showOptions.
    int *columns[] = {&options.dateColumn,  &options.amountColumn,      &options.inColumn,       &options.outColumn,
                      &options.notesColumn, &options.secondNotesColumn, &options.categoryColumn, &options.typeColumn};
    const QVector<QComboBox *> boxes = columnBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        *columns[i] = boxes.at(i)->currentData().toInt();
}

void TfmImport::reread()
{
    // Widget changes made by showOptions or showStatements start no read.
    if (m_showing)
        return;
    // Copied before takeOptions overwrites the options, to see below which of them changed.
    const CsvOptions before = source().csvOptions;
    takeOptions();
    // Another separator, quote, encoding or header row changes the columns' titles (and their
    // number): the column lists are filled again, keeping the choices that still exist.
    const CsvOptions &now = source().csvOptions;
    // showOptions refills the column lists from the new titles and selects the stored columns
    // again without starting another read.
    if (source().format() == ImportFormat::Csv &&
        (now.separator != before.separator || now.quote != before.quote || now.encoding != before.encoding ||
         now.headerRow != before.headerRow))
        showOptions();
    // Before the dialog shows, the progress window stands over the main window.
    StepProgress progress(tr("Reading the file..."), isVisible() ? this : parentWidget());
    // Reads all sources, not just the current one, reporting progress as bytes or steps done out
    // of the total to the progress window.
    ImportPreview preview =
        m_imports.preview(m_sources, ui->chCreateCategories->isChecked(),
                          [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    // Only a cancel during the constructor's read, before the dialog is shown, sets the flag; a
    // later cancel still passes the cancelled preview to the model.
    if (preview.cancelled() && !isVisible())
        m_readCancelled = true;
    // A cancelled reading lists no statements: the list stays as it was.
    if (!preview.cancelled())
        showStatements(preview.statements());
    // The model takes the preview even when it was cancelled.
    m_model->setPreview(std::move(preview));
    updateSummary();
}

// A file holding several account statements lists them, each ticked unless it is left out.
void TfmImport::showStatements(const QVector<AccountStatement> &statements)
{
    // Setting the check states emits itemChanged; m_showing keeps statementTicked from reading
    // again meanwhile.
    const bool showing = m_showing;
    m_showing = true;
    ui->lwStatements->clear();
    for (const AccountStatement &statement : statements) {
        const ImportSource &file = m_sources.at(statement.file);
        auto *item = new QListWidgetItem(
            m_sources.size() > 1 ? QStringLiteral("%1: %2").arg(file.name(), statement.text()) : statement.text(),
            ui->lwStatements);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The file index and statement number are kept in the item so statementTicked can find
        // which source to change.
        item->setData(Qt::UserRole, int(statement.file));
        item->setData(Qt::UserRole + 1, int(statement.number));
        // Ticked unless its number is in the file's leftOutStatements.
        item->setCheckState(file.leftOutStatements.contains(statement.number) ? Qt::Unchecked : Qt::Checked);
    }
    // The group is shown only when the files hold more than one statement in all.
    ui->gbStatements->setVisible(statements.size() > 1);
    m_showing = showing;
}

void TfmImport::statementTicked(QListWidgetItem *item)
{
    if (m_showing || !item)
        return;
    // Reads back the file index and statement number stored by showStatements.
    const auto file = std::size_t(item->data(Qt::UserRole).toInt());
    const auto number = quint16(item->data(Qt::UserRole + 1).toInt());
    if (file >= m_sources.size())
        return;
    // Ticking takes the statement out of the left-out set and unticking adds it, and the read
    // below rebuilds the rows from that set.
    if (item->checkState() == Qt::Checked)
        m_sources[file].leftOutStatements.remove(number);
    else
        m_sources[file].leftOutStatements.insert(number);
    reread();
}

void TfmImport::updateSummary()
{
    const ImportPreview *shown = preview();
    // Nothing to show before the first read.
    if (!shown)
        return;
    // An error replaces the counts and turns Import off.
    if (!shown->error().isEmpty()) {
        ui->laSummary->setText(shown->error());
        ui->btImport->setEnabled(false);
        return;
    }
    const int rows = int(shown->rows().size());
    const auto count = [](int value) { return Formats::formatFloat(Formats::Whole, value); };
    // For example 120 rows, 100 ticked and 5 duplicates give "120 rows: 100 ticked to import, 5
    // already in the book."
    QString text = tr("%1 rows: %2 ticked to import").arg(count(rows), count(shown->tickedCount()));
    if (shown->duplicateCount() > 0)
        text += tr(", %1 already in the book").arg(count(shown->duplicateCount()));
    if (shown->unreadableCount() > 0)
        text += tr(", %1 unreadable").arg(count(shown->unreadableCount()));
    if (shown->suggestedCount() > 0)
        text += tr(", %1 with a suggested category").arg(count(shown->suggestedCount()));
    ui->laSummary->setText(text + QLatin1Char('.'));
    // Import is enabled only while at least one row is ticked.
    ui->btImport->setEnabled(shown->tickedCount() > 0);
}
