#pragma once

#include "import/ImportSource.h"

#include <QDialog>

#include <memory>

class BookImport;
class ImportPreview;
class ImportPreviewModel;
class QComboBox;

namespace Ui {
class TfmImport;
}

// The import of one file: the options guessed for it (separator, quote, encoding, rows, date order,
// decimal separator, the columns' meaning, whether missing categories are created) and the preview
// of what will be stored. Every change of an option reads the file again and builds a new preview;
// "Import" closes with ModalResult::Ok and the caller writes the preview's ticked rows.
class TfmImport final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfmImport)

public:
    // Reads the book's categories and transactions for the preview. Throws DbError.
    TfmImport(BookImport &imports, const QString &fileName, ImportSource source, QWidget *parent = nullptr);
    ~TfmImport() override;

    // The preview as shown, with the user's ticks; null before the first read.
    const ImportPreview *preview() const;
    const ImportSource &source() const { return m_source; }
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
    void updateSummary();
    QVector<QComboBox *> columnBoxes() const;

    std::unique_ptr<Ui::TfmImport> ui;
    BookImport &m_imports;
    ImportSource m_source;
    ImportPreviewModel *m_model = nullptr;
    // Set while the widgets are filled from the options, so that filling them reads nothing.
    bool m_showing = false;
    bool m_readCancelled = false;
};
