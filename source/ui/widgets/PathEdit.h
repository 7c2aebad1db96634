#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// A path box with a browse button beside it. The browse button asks a chooser for a path; the default
// chooser is a QFileDialog, and tests replace it so that nothing waits for a file dialog.
class PathEdit final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged USER true)
    Q_PROPERTY(Mode mode READ mode WRITE setMode)
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix)
    Q_PROPERTY(bool mustExist READ mustExist WRITE setMustExist)
    Q_PROPERTY(bool confirmOverwrite READ confirmOverwrite WRITE setConfirmOverwrite)
    Q_PROPERTY(QString dialogTitle READ dialogTitle WRITE setDialogTitle)

public:
    enum Mode { Open, Save, Directory };
    Q_ENUM(Mode)

    // Everything a chooser needs to ask for one path.
    struct Request {
        Mode mode = Open;
        QString startPath; // the current path, or the nearest folder that exists
        QString title;
        QString filter; // Qt form: "Database files (*.mdb);;All files (*)"
        QString defaultSuffix;
        bool mustExist = false;
        bool confirmOverwrite = true;
    };
    // Returns the chosen path, or an empty string when the user cancelled.
    using Chooser = std::function<QString(QWidget *parent, const Request &request)>;

    explicit PathEdit(QWidget *parent = nullptr);
    ~PathEdit() override;

    // The path as typed, with a leading "~" standing for the home folder.
    QString fileName() const;
    void setFileName(const QString &fileName);

    Mode mode() const { return m_request.mode; }
    void setMode(Mode mode);
    QString filter() const { return m_request.filter; }
    void setFilter(const QString &filter) { m_request.filter = filter; }
    QString defaultSuffix() const { return m_request.defaultSuffix; }
    void setDefaultSuffix(const QString &suffix) { m_request.defaultSuffix = suffix; }
    bool mustExist() const { return m_request.mustExist; }
    void setMustExist(bool on) { m_request.mustExist = on; }
    bool confirmOverwrite() const { return m_request.confirmOverwrite; }
    void setConfirmOverwrite(bool on) { m_request.confirmOverwrite = on; }
    QString dialogTitle() const { return m_request.title; }
    void setDialogTitle(const QString &title) { m_request.title = title; }

    // The request the browse button would send now.
    Request request() const;
    void setChooser(Chooser chooser);
    static QString fileDialogChooser(QWidget *parent, const Request &request);

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *browseButton() const { return m_button; }

public Q_SLOTS:
    void browse();

Q_SIGNALS:
    void fileNameChanged(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateButton();

    QLineEdit *m_edit;
    QToolButton *m_button;
    Request m_request;
    Chooser m_chooser;
};
