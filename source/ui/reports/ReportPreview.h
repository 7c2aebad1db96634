#pragma once

#include "PreparedReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class ReportPageView;
class UiPrompts;

// The preview of a prepared report: zoom, page navigation, find text, save (as PDF or in our own
// format), open a saved report, print, close. File choices and messages go through the window's
// prompts, so tests drive every command without a modal chooser.
class ReportPreview final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    ReportPreview(PreparedReport report, UiPrompts &prompts, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &report() const { return m_report; }
    int currentPage() const { return m_page; } // from 0
    void showPage(int page);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomToPageWidth();
    void zoomToWholePage();

    // Finds the next text that contains `text` (letter case aside), after the last one found,
    // going round to the first page; shows its page. False (and a message) when there is none.
    bool findNext(const QString &text);

    // The commands of the tool bar. Save asks for a file: ".pdf" writes a PDF, anything else the
    // report in our own format. Open replaces the report shown by a saved one.
    void saveReport();
    void openReport();
    void printReport();

    // What save and open do once the file is chosen; false with the reason in *error.
    bool saveTo(const QString &path, QString *error) const;
    bool openFrom(const QString &path, QString *error);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolBar();
    void reportChanged();
    void zoomChosen(int index);

    PreparedReport m_report;
    UiPrompts &m_prompts;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QLineEdit *m_findBox = nullptr;
    int m_page = 0;
    double m_zoom = 1;
    enum class Fit { None, Width, Page } m_fit = Fit::None;
    int m_foundPage = -1;
    int m_foundItem = -1;
};
