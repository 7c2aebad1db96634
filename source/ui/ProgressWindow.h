#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// A small window with a busy bar that says what the program is doing while a long file operation
// runs. The user cannot close it: it goes when the work is done.
class ProgressWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressWindow)

public:
    explicit ProgressWindow(const QString &caption, QWidget *parent = nullptr);

    // Runs work on a thread of its own while the window is shown and the program keeps painting;
    // the window blocks every other window meanwhile. Rethrows here whatever work threw.
    static void run(const QString &caption, const std::function<void()> &work, QWidget *parent = nullptr);

public Q_SLOTS:
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
};
