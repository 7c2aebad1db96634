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
#include <QStyledItemDelegate>

namespace {

// Selects the item whose data is value, adding one named text when the list has none.
void selectData(QComboBox *box, const QVariant &value, const QString &text)
{
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(text, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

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

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *box = new QComboBox(parent);
        const ImportPreview *preview = m_model.preview();
        if (!preview || index.row() >= preview->rows().size())
            return box;
        const int type = preview->rows().at(index.row()).typeId == ttIncome ? ttIncome : ttExpense;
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
        box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }

private:
    const ImportPreviewModel &m_model;
};

} // namespace

TfmImport::TfmImport(BookImport &imports, const QString &fileName, ImportSource source, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmImport>()), m_imports(imports), m_source(std::move(source))
{
    ui->setupUi(this);
    m_model = new ImportPreviewModel(this);
    ui->tvPreview->setModel(m_model);
    ui->tvPreview->setItemDelegateForColumn(ImportPreviewModel::Category, new CategoryDelegate(*m_model, this));
    ui->tvPreview->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed);
    ui->tvPreview->verticalHeader()->hide();
    ui->tvPreview->verticalHeader()->setDefaultSectionSize(ui->tvPreview->fontMetrics().height() + 6);
    QHeaderView *header = ui->tvPreview->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The notes get the room; a long reason in the state column is cut and shown whole as tip.
    header->setSectionResizeMode(ImportPreviewModel::Notes, QHeaderView::Stretch);
    header->setSectionResizeMode(ImportPreviewModel::State, QHeaderView::Interactive);
    header->resizeSection(ImportPreviewModel::State, 260);
    ui->laFile->setText(QStringLiteral("%1 (%2)").arg(QFileInfo(fileName).fileName(), formatName(m_source.format())));

    fillChoices();
    // Only a CSV file has rows, separators and columns to choose; a QIF file has its dates,
    // decimals and encoding; an OFX statement says all of it itself.
    const bool csv = m_source.format() == ImportFormat::Csv;
    const bool qif = m_source.format() == ImportFormat::Qif;
    ui->gbColumns->setVisible(csv);
    ui->gbFile->setVisible(csv || qif);
    for (QWidget *widget : {static_cast<QWidget *>(ui->laSeparator), static_cast<QWidget *>(ui->cbSeparator),
                            static_cast<QWidget *>(ui->laQuote), static_cast<QWidget *>(ui->cbQuote),
                            static_cast<QWidget *>(ui->laHeaderRow), static_cast<QWidget *>(ui->sbHeaderRow),
                            static_cast<QWidget *>(ui->laFirstRow), static_cast<QWidget *>(ui->sbFirstRow)})
        widget->setVisible(csv);
    showOptions();

    for (QComboBox *box : {ui->cbSeparator, ui->cbQuote, ui->cbEncoding, ui->cbDateOrder, ui->cbDecimal})
        connect(box, &QComboBox::currentIndexChanged, this, guarded(this, &TfmImport::reread));
    for (QComboBox *box : columnBoxes())
        connect(box, &QComboBox::currentIndexChanged, this, guarded(this, &TfmImport::reread));
    for (QSpinBox *box : {ui->sbHeaderRow, ui->sbFirstRow})
        connect(box, &QSpinBox::valueChanged, this, guarded(this, &TfmImport::reread));
    connect(ui->chCreateCategories, &QCheckBox::toggled, this, guarded(this, &TfmImport::reread));
    connect(m_model, &QAbstractItemModel::dataChanged, this, guarded(this, &TfmImport::updateSummary));
    connect(ui->btImport, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmImport::reject);

    reread();
}

TfmImport::~TfmImport() = default;

const ImportPreview *TfmImport::preview() const
{
    return m_model->preview();
}

void TfmImport::reject()
{
    done(ModalResult::Cancel);
}

QVector<QComboBox *> TfmImport::columnBoxes() const
{
    return {ui->cbDateColumn,  ui->cbAmountColumn, ui->cbInColumn,       ui->cbOutColumn,
            ui->cbNotesColumn, ui->cbMemoColumn,   ui->cbCategoryColumn, ui->cbTypeColumn};
}

void TfmImport::fillChoices()
{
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
    ui->cbDecimal->addItem(tr("Decimal point (1,234.56)"), false);
    ui->cbDecimal->addItem(tr("Decimal comma (1.234,56)"), true);
}

void TfmImport::fillColumnChoices()
{
    const QStringList titles = m_source.csvColumnTitles();
    for (QComboBox *box : columnBoxes()) {
        box->clear();
        box->addItem(tr("(none)"), -1);
        for (int column = 0; column < titles.size(); ++column)
            box->addItem(QStringLiteral("%1: %2").arg(column + 1).arg(titles.at(column)), column);
    }
}

// The widgets show the source's options; the rows count from 1 for the user.
void TfmImport::showOptions()
{
    const bool showing = m_showing;
    m_showing = true;
    const bool csv = m_source.format() == ImportFormat::Csv;
    const CsvOptions &options = m_source.csvOptions;
    const TextEncoding encoding = csv ? options.encoding : m_source.qifConventions.encoding;
    const DateOrder order = csv ? options.dateOrder : m_source.qifConventions.dateOrder;
    const bool comma = csv ? options.decimalComma : m_source.qifConventions.decimalComma;
    selectData(ui->cbSeparator, int(options.separator),
               QStringLiteral("\"%1\"").arg(QChar::fromLatin1(options.separator)));
    selectData(ui->cbQuote, int(options.quote), QStringLiteral("\"%1\"").arg(QChar::fromLatin1(options.quote)));
    selectData(ui->cbEncoding, int(encoding), TextEncodings::name(encoding));
    selectData(ui->cbDateOrder, int(order), QString());
    selectData(ui->cbDecimal, comma, QString());
    ui->sbHeaderRow->setValue(options.headerRow + 1);
    ui->sbFirstRow->setValue(options.firstDataRow + 1);
    fillColumnChoices();
    const int columns[] = {options.dateColumn,  options.amountColumn,      options.inColumn,       options.outColumn,
                           options.notesColumn, options.secondNotesColumn, options.categoryColumn, options.typeColumn};
    const QVector<QComboBox *> boxes = columnBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        selectData(boxes.at(i), columns[i], QStringLiteral("%1").arg(columns[i] + 1));
    m_showing = showing;
}

void TfmImport::takeOptions()
{
    CsvOptions &options = m_source.csvOptions;
    const auto encoding = TextEncoding(ui->cbEncoding->currentData().toInt());
    const auto order = DateOrder(ui->cbDateOrder->currentData().toInt());
    const bool comma = ui->cbDecimal->currentData().toBool();
    if (m_source.format() == ImportFormat::Qif) {
        m_source.qifConventions = {order, comma, encoding};
        return;
    }
    options.separator = char(ui->cbSeparator->currentData().toInt());
    options.quote = char(ui->cbQuote->currentData().toInt());
    options.encoding = encoding;
    options.dateOrder = order;
    options.decimalComma = comma;
    options.headerRow = ui->sbHeaderRow->value() - 1;
    options.firstDataRow = ui->sbFirstRow->value() - 1;
    int *columns[] = {&options.dateColumn,  &options.amountColumn,      &options.inColumn,       &options.outColumn,
                      &options.notesColumn, &options.secondNotesColumn, &options.categoryColumn, &options.typeColumn};
    const QVector<QComboBox *> boxes = columnBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        *columns[i] = boxes.at(i)->currentData().toInt();
}

void TfmImport::reread()
{
    if (m_showing)
        return;
    const CsvOptions before = m_source.csvOptions;
    takeOptions();
    // Another separator, quote, encoding or header row changes the columns' titles (and their
    // number): the column lists are filled again, keeping the choices that still exist.
    const CsvOptions &now = m_source.csvOptions;
    if (m_source.format() == ImportFormat::Csv &&
        (now.separator != before.separator || now.quote != before.quote || now.encoding != before.encoding ||
         now.headerRow != before.headerRow))
        showOptions();
    // Before the dialog shows, the progress window stands over the main window.
    StepProgress progress(tr("Reading the file..."), isVisible() ? this : parentWidget());
    SourceRows rows = m_source.read([&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    if (rows.cancelled && !isVisible())
        m_readCancelled = true;
    m_model->setPreview(m_imports.preview(std::move(rows), ui->chCreateCategories->isChecked()));
    updateSummary();
}

void TfmImport::updateSummary()
{
    const ImportPreview *shown = preview();
    if (!shown)
        return;
    if (!shown->error().isEmpty()) {
        ui->laSummary->setText(shown->error());
        ui->btImport->setEnabled(false);
        return;
    }
    const int rows = int(shown->rows().size());
    const auto count = [](int value) { return Formats::formatFloat(Formats::Whole, value); };
    QString text = tr("%1 rows: %2 ticked to import").arg(count(rows), count(shown->tickedCount()));
    if (shown->duplicateCount() > 0)
        text += tr(", %1 already in the book").arg(count(shown->duplicateCount()));
    if (shown->unreadableCount() > 0)
        text += tr(", %1 unreadable").arg(count(shown->unreadableCount()));
    if (shown->suggestedCount() > 0)
        text += tr(", %1 with a suggested category").arg(count(shown->suggestedCount()));
    ui->laSummary->setText(text + QLatin1Char('.'));
    ui->btImport->setEnabled(shown->tickedCount() > 0);
}
