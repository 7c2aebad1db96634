/*
 * Shows a fixed-size window that cannot be closed while a caller's work runs on its own thread.
 * run() keeps the window on its stack and starts the worker. It then runs a local event loop so
 * the windows keep painting. The worker posts the loop's quit when it is done. run() joins the
 * worker and only then looks at any exception the worker caught.
 */
#include "ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <exception>
#include <thread>

ProgressWindow::ProgressWindow(const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("laCaption"));
    layout->addWidget(label);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // busy: the length of a copy is not known beforehand
    bar->setTextVisible(false);
    bar->setMinimumWidth(280);
    layout->addWidget(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the window up until run() hides it, and Escape reaches reject(),
    // which does nothing.
    event->ignore();
}

void ProgressWindow::run(const QString &caption, const std::function<void()> &work, QWidget *parent)
{
    ProgressWindow window(caption, parent);
    window.show();
    QEventLoop loop;
    std::exception_ptr failure;
    // The worker only reaches the loop through a queued call, which runs once the loop runs.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Reading the failure only after the join ensures that the worker's write to it is complete.
    worker.join();
    window.hide();
    if (failure)
        std::rethrow_exception(failure);
}
