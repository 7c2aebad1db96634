// Shows one dialog for looking at it (screenshots under Xvfb); not a test.
//   show_dialog welcome|welcome-restore|welcome-problem|password|noconnection [path]
//   show_dialog transaction|transaction-bad|transaction-calendar
#include "data_module.h"
#include "dates.h"
#include "form_db_password.h"
#include "form_no_connection.h"
#include "form_welcome.h"
#include "prompts.h"
#include "transaction.h"
#include "widgets/AmountEdit.h"
#include "widgets/DateEdit.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{

// Creates a fresh database in the viewer's temporary folder and answers nothing else.
class ViewerPrompts final : public Prompts
{
public:
    explicit ViewerPrompts(QString path) : m_path(std::move(path)) {}
    int runWelcomeDialog(QString &path, QString &) override
    {
        path = m_path;
        return 1;
    }
    bool askDatabasePassword(QString &) override { return false; }
    void showMessage(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    bool editCategory(TCategory &, const TUniStringList<TCategory> &) override { return false; }
    bool editTransaction(TTransaction &) override { return false; }
    int editSchedule(TSchedule &) override { return 2; }
    void requestTermination() override {}

private:
    QString m_path;
};

// The transaction dialog over a fresh database with a few categories.
int showTransaction(const QString &which, QMainWindow &main)
{
    QTemporaryDir folder;
    ViewerPrompts prompts(folder.filePath(QStringLiteral("quillary.mdb")));
    Tdm dm(prompts, folder.filePath(QStringLiteral("quillary.ini")));
    dm.DataModuleCreate();
    for (const char *category : {"Groceries", "Rent", "Car"})
        dm.dbConnection.execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('%1', 1)")
                                    .arg(QLatin1String(category)));
    dm.LoadCategories();

    main.show();
    TTransaction transaction;
    transaction.TypeId = ttExpense;
    transaction.Date = Dates::toDays(QDate::currentDate());
    transaction.Outflow = 1234.5;
    transaction.CategoryId = dm.ExpenseCategories.Objects(2)->Id;
    transaction.Notes = QStringLiteral("Weekly shopping at the market");
    TfmTransaction dialog(dm, &main);
    dialog.prepare(transaction);
    if (which == QLatin1String("transaction-bad")) {
        dialog.findChild<AmountEdit *>(QStringLiteral("edAmount"))->setText(QStringLiteral("12,5x"));
        QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("btSave")), &QPushButton::click,
                                  Qt::QueuedConnection);
    }
    if (which == QLatin1String("transaction-calendar"))
        QMetaObject::invokeMethod(dialog.findChild<DateEdit *>(QStringLiteral("edDate")), &DateEdit::showCalendar,
                                  Qt::QueuedConnection);
    return dialog.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1);
    QString path = args.value(2);

    // The later dialogs are centred on the main window, so give them one to sit on.
    QMainWindow main;
    main.resize(900, 640);
    main.setWindowTitle(QStringLiteral("Quillary"));
    // Without a window manager there is no frame; a darker backdrop shows where the dialog ends.
    QPalette backdrop = main.palette();
    backdrop.setColor(QPalette::Window, QColor(0x90, 0x90, 0x90));
    main.setPalette(backdrop);

    if (which.startsWith(QLatin1String("welcome"))) {
        TfmWelcome dialog;
        QString backup;
        dialog.prepare(path, backup);
        if (which == QLatin1String("welcome-restore") || which == QLatin1String("welcome-problem")) {
            auto *restore = dialog.findChild<QRadioButton *>(QStringLiteral("rbRestore"));
            restore->setChecked(true);
            dialog.rbRestoreClick();
        }
        // Press Proceed once the loop runs, so the complaint about the missing backup shows.
        if (which == QLatin1String("welcome-problem"))
            QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("Button1")),
                                      &QPushButton::click, Qt::QueuedConnection);
        return dialog.exec();
    }
    if (which == QLatin1String("password")) {
        main.show();
        TfmDBPassword dialog(&main);
        return dialog.exec();
    }
    if (which == QLatin1String("noconnection")) {
        main.show();
        return RunNoConnectionDialog(
            path.isEmpty() ? QStringLiteral("/home/user/Documents/quillary.mdb") : path, &main);
    }
    if (which.startsWith(QLatin1String("transaction")))
        return showTransaction(which, main);
    QTextStream(stderr) << "usage: show_dialog welcome|welcome-restore|welcome-problem|password|noconnection "
                           "[path]\n       show_dialog transaction|transaction-bad|transaction-calendar\n";
    return 2;
}
