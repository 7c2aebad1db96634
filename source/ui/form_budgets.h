#pragma once

#include <QDialog>

#include <functional>

class BudgetGridModel;
class QAction;
class QSpinBox;
class QTableView;
class Tdm;
class UiPrompts;

// The Budgets window: the monthly budgets of every category for a chosen year, edited like a
// spreadsheet (type an amount or a sum, Tab and Enter move on, Delete clears, paste a block), with
// the commands that fill a year at once. Every edit and command is stored as it is made.
class TfmBudgets final : public QDialog
{
    Q_OBJECT

public:
    // The data module and the prompts must outlive the window.
    TfmBudgets(Tdm &dm, UiPrompts &prompts, QWidget *parent = nullptr);
    ~TfmBudgets() override;

    BudgetGridModel &model() const { return *m_model; }
    QTableView &grid() const { return *m_grid; }
    QSpinBox &yearBox() const { return *m_year; }

    // Puts the current cell on the category's row, in today's month when the year shown is this one.
    void showCategory(int categoryId);

    // The commands, public so that tests can run them as the buttons do.
    void FillYearWithMonth();
    void CopyPreviousYear();
    void SetFromAverage(int months);
    // The clipboard's text as a block at the selection's top-left cell; Delete on the selection.
    void PasteClipboard();
    void ClearSelection();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void yearChanged(int year);
    // Runs a command of the budgets and shows its result; a refusal is a message.
    void runCommand(const std::function<void()> &command);
    void fitColumns();

    Tdm &m_dm;
    UiPrompts &m_prompts;
    BudgetGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QSpinBox *m_year = nullptr;
};
