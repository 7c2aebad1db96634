/*
 * A line edit for a path with a browse button. The button builds a Request from the widget's
 * settings and the current text and hands it to the chooser. The chooser is the QFileDialog-based
 * fileDialogChooser unless one is set. A non-empty result replaces the text in native separators.
 * fileNameChanged reports the text with a leading "~" expanded to the home folder.
 */
#include "widgets/PathEdit.h"

#include "widgets/BuddyName.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace
{

QString expandHome(const QString &path)
{
    // Only "~" alone or "~/..." expand; "~name" and a "~" later in the path stay as typed.
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// The folder a file dialog can open in: the path's own folder, or the nearest one above it that exists.
QString nearestExistingFolder(const QString &path)
{
    QString folder = QDir::cleanPath(path);
    // Climbs one parent at a time until a folder exists. At the root, the parent equals the path
    // itself, and the home folder is used instead. Example: "/home/a/new/x", with "new" missing,
    // gives "/home/a".
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            return QDir::homePath();
        folder = up;
    }
    return folder;
}

} // namespace

PathEdit::PathEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_chooser(&PathEdit::fileDialogChooser)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);

    m_button->setText(QStringLiteral("…"));
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateButton();

    connect(m_button, &QToolButton::clicked, this, &PathEdit::browse);
    // The signal carries the expanded path, not the raw text.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { Q_EMIT fileNameChanged(fileName()); });
}

PathEdit::~PathEdit() = default;

QString PathEdit::fileName() const
{
    return expandHome(m_edit->text());
}

void PathEdit::setFileName(const QString &fileName)
{
    m_edit->setText(fileName);
}

void PathEdit::setMode(Mode mode)
{
    m_request.mode = mode;
    updateButton();
}

PathEdit::Request PathEdit::request() const
{
    // Empty text starts at home, and an existing path starts on itself. A missing folder starts at
    // its nearest existing ancestor. A missing file keeps its name inside the nearest existing
    // folder, e.g. "/data/gone/report.csv" becomes "/data/report.csv".
    Request request = m_request;
    const QString current = fileName();
    const QFileInfo info(current);
    if (current.isEmpty()) {
        request.startPath = QDir::homePath();
    } else if (info.exists()) {
        request.startPath = info.absoluteFilePath();
    } else if (m_request.mode == Directory) {
        request.startPath = nearestExistingFolder(info.absoluteFilePath());
    } else {
        // Keep the typed name so that a save dialog offers it in the nearest folder that exists.
        request.startPath = QDir(nearestExistingFolder(info.absolutePath())).filePath(info.fileName());
    }
    return request;
}

void PathEdit::setChooser(Chooser chooser)
{
    // An empty chooser restores the file dialog, so browse always has one to call.
    m_chooser = chooser ? std::move(chooser) : Chooser(&PathEdit::fileDialogChooser);
}

void PathEdit::browse()
{
    const QString chosen = m_chooser(window(), request());
    // An empty result means cancelled, and the text stays as it was.
    if (chosen.isEmpty())
        return;
    setFileName(QDir::toNativeSeparators(chosen));
    m_edit->setFocus();
}

QString PathEdit::fileDialogChooser(QWidget *parent, const Request &request)
{
    QFileDialog dialog(parent, request.title);
    switch (request.mode) {
    case Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Without mustExist an open dialog also accepts a name that does not exist yet.
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        break;
    case Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        break;
    case Directory:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    // Folder dialogs get no name filter or suffix.
    if (request.mode != Directory) {
        if (!request.filter.isEmpty())
            dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
    }

    const QFileInfo start(request.startPath);
    // A folder opens as the dialog's directory; a file path opens its folder with the name
    // preselected.
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void PathEdit::updateButton()
{
    // The tooltip follows the mode, so setMode must run this again.
    const bool folder = m_request.mode == Directory;
    m_button->setToolTip(folder ? tr("Choose a folder…") : tr("Choose a file…"));
}

void PathEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only now is the control in its window, beside the label that leads to it.
    nameInnerBox(*this, *m_edit);
}
