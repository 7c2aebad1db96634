#pragma once

#include <QString>

class QWidget;

// The compiled HTML help system the help viewer hands its commands to: it finds the help file by
// its name and shows it in its own windows.
class HtmlHelp
{
public:
    virtual ~HtmlHelp() = default;

    // address: a help file name, optionally followed by "::" and a topic ("quillary.chm::/faq.htm");
    // without a topic the file's default topic is shown.
    virtual void displayTopic(const QString &address, QWidget *owner) = 0;
    virtual void displayTableOfContents(const QString &helpFile, QWidget *owner) = 0;
    // The topic of an index keyword; when none matches and showIndexWhenMissing, the index.
    virtual void keywordLookup(const QString &helpFile, const QString &keyword, bool showIndexWhenMissing,
                               QWidget *owner) = 0;
    virtual void displayContext(const QString &helpFile, int context, QWidget *owner) = 0;
    // Closes every help window this process opened.
    virtual void closeAll() = 0;
};
