#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// A progress window with Cancel for long work that runs on the window's thread and reports now and
// then (reading a file for the import, writing it, taking a large step back). Each report lets the
// windows paint; the window itself shows once the work has taken a moment, so short work shows none.
class StepProgress final
{
public:
    StepProgress(const QString &label, QWidget *parent);
    ~StepProgress();
    StepProgress(const StepProgress &) = delete;
    StepProgress &operator=(const StepProgress &) = delete;

    // Shows how far the work is; false once the person pressed Cancel.
    bool report(qint64 done, qint64 total);
    bool cancelled() const;
    void setLabel(const QString &label);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
};
