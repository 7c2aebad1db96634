/*
 * Keeps the layouts' English texts in one table so that lupdate collects them; all() hands them
 * back untranslated.
 */
#include "LayoutTexts.h"

#include <QtGlobal>

namespace LayoutTexts {

namespace {

// QT_TRANSLATE_NOOP marks each text for lupdate and leaves it as it is; the context must stay
// "ReportLayout", the one that translated() in ReportLayout.cpp looks up.
const char *const Texts[] = {
    QT_TRANSLATE_NOOP("ReportLayout", "Transactions Report"),
    QT_TRANSLATE_NOOP("ReportLayout", "Transactions"),
    QT_TRANSLATE_NOOP("ReportLayout", "Monthly Summary by Categories"),
    QT_TRANSLATE_NOOP("ReportLayout", "Date"),
    QT_TRANSLATE_NOOP("ReportLayout", "Category"),
    QT_TRANSLATE_NOOP("ReportLayout", "Type"),
    QT_TRANSLATE_NOOP("ReportLayout", "Notes"),
    QT_TRANSLATE_NOOP("ReportLayout", "Count"),
    QT_TRANSLATE_NOOP("ReportLayout", "In"),
    QT_TRANSLATE_NOOP("ReportLayout", "Out"),
    QT_TRANSLATE_NOOP("ReportLayout", "Budget"),
    QT_TRANSLATE_NOOP("ReportLayout", "Left"),
    //: The marks in brackets are replaced by the page's number and the number of pages.
    QT_TRANSLATE_NOOP("ReportLayout", "Page [PAGE#] of [TOTALPAGES]"),
};

} // namespace

QStringList all()
{
    QStringList texts;
    for (const char *text : Texts)
        texts << QString::fromUtf8(text);
    return texts;
}

} // namespace LayoutTexts
