#pragma once

#include "colors.h"

#include <QDialog>
#include <QVector>

#include <functional>
#include <memory>

struct TCategory;
template <typename T> class TUniStringList;

namespace Ui {
class TfmCategory;
}

// Names and colours one category. Refuses an empty name, a name longer than the database keeps and a
// name another category already has; changes only the record it is given.
class TfmCategory final : public QDialog
{
    Q_OBJECT

public:
    // Shows a message over the dialog. The default is a plain message box; tests record the text.
    using MessageSink = std::function<void(QWidget *parent, const QString &text)>;

    explicit TfmCategory(QWidget *parent = nullptr);
    ~TfmCategory() override;

    // The colours of the grid: for blue, then green, then red in 153, 204, 255, each with top byte
    // 0x04; the first is 153/153/153 and the last (index 26) white.
    static QVector<TColor> GroupColors();
    // The longest name the "categories" table keeps.
    static int MaxNameLength();

    // Fills the dialog from the category before it is shown; names are the existing categories
    // (every type), kept by reference while the dialog lives.
    void prepare(const TCategory &category, const TUniStringList<TCategory> &names);
    // After the dialog closed with modalResult: on Ok writes Name, BackColor and Color into category
    // and returns true; otherwise leaves it untouched and returns false.
    bool finish(int modalResult, TCategory &category) const;

    void setMessageSink(MessageSink sink) { m_showMessage = std::move(sink); }
    // Opens the budgets on the category (the "Budget..." button, over this dialog); without one,
    // or for a category not stored yet, the button is off.
    using BudgetOpener = std::function<void(QWidget *over, int categoryId)>;
    void setBudgetOpener(BudgetOpener opener);
    void btBudgetClick();

    // Handlers, public so that tests can run them as the controls do.
    // The "Color" check box: turns the category's own background color on or off.
    void CheckBox1Click();
    void ColorGroupChange();
    void btOkClick();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override; // FormShow

private:
    void showMessage(const QString &text);

    std::unique_ptr<Ui::TfmCategory> ui;
    QString OriginalName;
    const TUniStringList<TCategory> *Names = nullptr;
    QString NewName;
    MessageSink m_showMessage;
    BudgetOpener m_openBudget;
    int m_categoryId = 0;
};

// Runs the category dialog on category; true when the user saved, and then the category's Name,
// BackColor and Color hold the result. Fits Prompts::editCategory.
bool ShowCategoryDialog(TCategory &category, const TUniStringList<TCategory> &names, QWidget *parent = nullptr,
                        TfmCategory::BudgetOpener openBudget = {});
