#pragma once

#include "import/ImportSource.h"

#include <QDialog>

#include <memory>
#include <vector>

class BookImport;
class ImportPreview;
class ImportPreviewModel;
class QComboBox;
class QListWidgetItem;

namespace Ui {
class TfmImport;
}

// The import of one or more files: the options guessed for each (separator, quote, encoding, rows,
// date order, decimal separator, the columns' meaning, what an OFX file's NAME and MEMO become,
// signs turned round), shown for the file chosen among them; the account statements of files that
// hold several, each ticked to be imported; whether missing categories are created and notes in
// capitals written in sentence case; and the preview of what will be stored, with Select all, none
// and Invert. Every change of an option reads the files again and builds a new preview; "Import"
// closes with ModalResult::Ok and the caller writes the preview's ticked rows.
class TfmImport final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfmImport)

public:
    // Reads the book's categories and transactions for the preview. Throws DbError.
    TfmImport(BookImport &imports, std::vector<ImportSource> sources, QWidget *parent = nullptr);
    TfmImport(BookImport &imports, const QString &fileName, ImportSource source, QWidget *parent = nullptr);
    ~TfmImport() override;

    // The preview as shown, with the user's ticks; null before the first read.
    const ImportPreview *preview() const;
    // The file whose options the dialog shows; all the files, in the order they are read.
    const ImportSource &source() const { return m_sources.at(m_current); }
    const std::vector<ImportSource> &sources() const { return m_sources; }
    // What OFX files' NAME and MEMO become, the same for every OFX file of the import.
    OfxReader::Notes ofxNotes() const;
    ImportPreviewModel &model() const { return *m_model; }
    // Reads the file again under the options the widgets show and shows the new preview, behind a
    // progress window with Cancel.
    void reread();
    // True when the person cancelled the first reading (in the constructor): nothing is shown.
    bool readCancelled() const { return m_readCancelled; }

public Q_SLOTS:
    void reject() override;

private:
    void fillChoices();
    void showOptions();
    void takeOptions();
    void fillColumnChoices();
    void showFile(int index);
    void showStatements(const QVector<AccountStatement> &statements);
    void statementTicked(QListWidgetItem *item);
    void updateSummary();
    QVector<QComboBox *> columnBoxes() const;

    std::unique_ptr<Ui::TfmImport> ui;
    BookImport &m_imports;
    std::vector<ImportSource> m_sources;
    std::size_t m_current = 0;
    ImportPreviewModel *m_model = nullptr;
    // Set while the widgets are filled from the options, so that filling them reads nothing.
    bool m_showing = false;
    bool m_readCancelled = false;
};
