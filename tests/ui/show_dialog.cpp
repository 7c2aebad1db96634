// Shows one dialog for looking at it (screenshots under Xvfb); not a test.
//   show_dialog welcome|welcome-restore|welcome-problem|password|noconnection [path]
#include "form_db_password.h"
#include "form_no_connection.h"
#include "form_welcome.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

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
    QTextStream(stderr) << "usage: show_dialog welcome|welcome-restore|welcome-problem|password|noconnection "
                           "[path]\n";
    return 2;
}
