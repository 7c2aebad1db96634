// The entry module: the application object, the single-instance rule, the data module and the
// main window, in that order; at exit the window goes first and the data module last.
#include "main.h"
#include "Application.h"
#include "CoreDumps.h"
#include "DialogPrompts.h"
#include "ProgressWindow.h"
#include "SingleInstance.h"
#include "Storage.h"
#include "Translations.h"
#include "Vendor.h"
#include "data_module.h"
#include "engine/DbError.h"
#include "help/ApplicationHelp.h"

int main(int argc, char *argv[])
{
    // Before anything can hold a password.
    CoreDumps::disable();
    Application app(argc, argv);

    SingleInstance instance(QCoreApplication::applicationFilePath());
    if (!instance.claim())
        return 0;

    // The language is settled before anything makes a text: the data module's lists name their
    // columns when they are made. The settings file is read once more by the data module.
    Translations translations;
    translations.installChosen(Storage(Storage::defaultPath()));

    // The help system lives as long as the application: its viewer serves F1 and the Help menu.
    ApplicationHelp help;

    DialogPrompts prompts;
    Tdm dm(prompts);
    prompts.setDataModule(&dm);
    // No other instance runs now, so temporary files beside the settings and the book are left
    // over from a run that was killed: a half-written copy may hold a protected book in plain text.
    dm.maintenance().RemoveLeftovers();
    // Errors from the start on go to the error report; the window reports through the same prompts.
    app.setErrorHandler([&prompts](const QString &message) { prompts.reportError(message); });
    // Long file work at the start (the first kept sums of a large book) shows a progress window
    // of its own; the main window's menu hands it one over itself later.
    dm.maintenance().setLongWorkRunner([](const QString &caption, const std::function<void()> &work) {
        ProgressWindow::run(caption, work);
    });
    try {
        dm.DataModuleCreate();
    } catch (const DbError &error) {
        // The book opened but could not be read: the program goes on as after a failed connect.
        app.reportError(error.message());
        dm.CloseDataSets();
    }

    int result = 0;
    {
        TfmMain window(dm, prompts);
        prompts.setParentWindow(&window);
        prompts.setVendorSite(Vendor::configuredSite(&dm.storage()));
        help.setOwner(&window);
        prompts.setCategoriesChanged(
            [&window](const CategoryPicker *source, int key) { window.CategoriesChanged(source, key); });
        prompts.setBudgetsChanged([&window] { window.RefreshAfterChange(); });
        app.setErrorHandler([&window](const QString &message) { window.ApplicationEvents1Exception(message); });
        QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
            window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            window.show();
            window.raise();
            window.activateWindow();
        });
        if (!prompts.terminationRequested()) {
            window.show();
            result = Application::exec();
        }
        app.setErrorHandler(nullptr);
        help.setOwner(nullptr);
        help.viewer().SoftShutDown();
        prompts.setParentWindow(nullptr);
        prompts.setCategoriesChanged({});
        prompts.setBudgetsChanged({});
    }
    try {
        dm.DataModuleDestroy();
    } catch (const DbError &error) {
        app.reportError(error.message());
    }
    return result;
}
