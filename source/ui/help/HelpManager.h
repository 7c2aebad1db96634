#pragma once

#include <QString>

class QWidget;

// What the application's help system tells its viewers: the help file's name and the window that
// owns the help windows.
class HelpManager
{
public:
    virtual ~HelpManager() = default;
    virtual QString GetHelpFile() const = 0;
    virtual QWidget *GetHandle() const = 0;
};
