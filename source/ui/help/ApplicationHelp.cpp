/*
 * Provides context help. One ApplicationHelp, reachable through current(), owns the HTML help
 * system and the viewer built on it. It filters every application event for F1. A plain F1 in any
 * window except the help window itself looks up that window's topic by object name through
 * topicFor and asks the viewer to display it. While the viewer does so, GetHandle answers with the
 * asking window.
 */
#include "ApplicationHelp.h"

#include "ChmHelpSystem.h"
#include "HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

// This is the most recently constructed instance; current() returns it.
ApplicationHelp *g_current = nullptr;

} // namespace

// m_system is declared before m_viewer, so it already exists when the viewer is given a reference
// to it.
ApplicationHelp::ApplicationHelp(std::unique_ptr<HtmlHelp> system)
    : m_system(system ? std::move(system) : std::make_unique<ChmHelpSystem>()), m_viewer(*m_system)
{
    m_viewer.setHelpManager(this);
    m_viewer.NotifyID(1);
    g_current = this;
    qApp->installEventFilter(this);
}

ApplicationHelp::~ApplicationHelp()
{
    m_viewer.ShutDown();
    // The pointer is cleared only while it still points here, so a newer instance stays reachable.
    if (g_current == this)
        g_current = nullptr;
}

ApplicationHelp *ApplicationHelp::current()
{
    return g_current;
}

void ApplicationHelp::showDocumentation()
{
    m_system->displayTopic(m_helpFile, nullptr);
}

QString ApplicationHelp::topicFor(const QWidget *window)
{
    if (!window)
        return QString();
    const QString name = window->objectName();
    if (name == QLatin1String("TfmMain")) {
        static const char *const tabTopics[] = {"transactions.htm", "recurring.htm", "categories.htm", "overview.htm"};
        const auto *tabs = window->findChild<const QTabWidget *>(QStringLiteral("pcMain"));
        // With no pcMain tab widget, or an index outside 0..3 such as -1, the first topic is used;
        // tab 2, for example, gives categories.htm.
        const int tab = tabs ? tabs->currentIndex() : 0;
        return QLatin1String(tab >= 0 && tab < 4 ? tabTopics[tab] : tabTopics[0]);
    }
    static const QHash<QString, QString> topics{
        {QStringLiteral("TfmWelcome"), QStringLiteral("getting_started.htm")},
        {QStringLiteral("TfmNoDBConnection"), QStringLiteral("getting_started.htm")},
        {QStringLiteral("TfmDBPassword"), QStringLiteral("backups.htm")},
        {QStringLiteral("TfmBackupSetup"), QStringLiteral("backups.htm")},
        {QStringLiteral("TfmProtectDatabase"), QStringLiteral("backups.htm")},
        {QStringLiteral("TfmCategory"), QStringLiteral("categories.htm")},
        {QStringLiteral("TfmBudgets"), QStringLiteral("budgets.htm")},
        {QStringLiteral("TfmTransaction"), QStringLiteral("transactions.htm")},
        {QStringLiteral("TfmSchedule"), QStringLiteral("recurring.htm")},
        {QStringLiteral("TfmApproveTransactions"), QStringLiteral("recurring.htm")},
        {QStringLiteral("TfmException"), QStringLiteral("faq.htm")},
        {QStringLiteral("TfmAbout"), QStringLiteral("index.htm")},
        {QStringLiteral("TfmImport"), QStringLiteral("import.htm")},
        {QStringLiteral("TfmExport"), QStringLiteral("import.htm")},
    };
    // Window names not in the table give an empty topic.
    return topics.value(name);
}

bool ApplicationHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (qobject_cast<const HelpWindow *>(window))
        return QObject::eventFilter(watched, event);
    // The help window goes beside the window that asked, and a modal dialog must not block it.
    const QScopedValueRollback<QPointer<QWidget>> asking(m_asking, window);
    m_viewer.DisplayTopic(topicFor(window));
    // The key press is consumed, so F1 reaches no other widget after the topic was requested.
    return true;
}
