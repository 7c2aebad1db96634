#include "StepProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 ShowAfterMs = 300;
constexpr int Steps = 1000;

} // namespace

StepProgress::StepProgress(const QString &label, QWidget *parent)
    : m_dialog(std::make_unique<QProgressDialog>(label, QObject::tr("Cancel"), 0, Steps, parent))
{
    m_dialog->setWindowTitle(QApplication::applicationDisplayName());
    m_dialog->setMinimumWidth(360);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // Shown by report() only: the dialog's own timer would show it after short work too.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->reset();
    m_started.start();
}

StepProgress::~StepProgress()
{
    m_dialog->hide();
}

bool StepProgress::report(qint64 done, qint64 total)
{
    const int value = total > 0 ? int(std::min<qint64>(Steps, done * Steps / total)) : 0;
    if (!m_dialog->isVisible() && m_started.elapsed() >= ShowAfterMs) {
        m_dialog->show();
        m_dialog->raise();
    }
    if (m_dialog->isVisible()) {
        m_dialog->setValue(value);
        QCoreApplication::processEvents();
    } else {
        // Before the progress window shows, the windows still paint (a file dialog just closed
        // leaves no trace), but take no input.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !m_dialog->wasCanceled();
}

bool StepProgress::cancelled() const
{
    return m_dialog->wasCanceled();
}

void StepProgress::setLabel(const QString &label)
{
    m_dialog->setLabelText(label);
}
