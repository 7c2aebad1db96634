#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfmExport;
}

// What to export: the transactions of the current period, of a date range or of the whole book,
// the category summary of the current period, or the budgets. "Export..." closes with ModalResult::Ok.
class TfmExport final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfmExport)

public:
    enum class Kind { Period, Range, Book, Summary, Budgets };

    // first..last is the current period, also proposed as the range.
    TfmExport(const QDate &first, const QDate &last, QWidget *parent = nullptr);
    ~TfmExport() override;

    Kind kind() const;
    void setKind(Kind kind);
    // The chosen range, in order (a range given backwards is turned round).
    QDate rangeFirst() const;
    QDate rangeLast() const;
    void setRange(const QDate &first, const QDate &last);

public Q_SLOTS:
    void reject() override;

private:
    void updateRange();

    std::unique_ptr<Ui::TfmExport> ui;
};
