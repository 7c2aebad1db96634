#pragma once

#include <QStringList>

// The texts of the built-in report layouts (resources/reports/*.json) that a reader sees, listed
// here so that lupdate offers them to the translators; ReportLayout translates a layout's title and
// cells when it reads it (context "ReportLayout").
namespace LayoutTexts {

// The English texts, as the layouts write them.
QStringList all();

} // namespace LayoutTexts
