/*
 * Splits a declared column type into an upper-cased name and an optional whole-number size, and
 * matches the name against lists of candidates.
 */
#include "DeclaredType.h"

#include <algorithm>

namespace {

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

DeclaredType DeclaredType::parse(const QString &declared)
{
    const QString text = declared.trimmed();
    const int paren = text.indexOf(QLatin1Char('('));
    DeclaredType type;
    // The name is everything before the first "(", so "varchar ( 20 )" gives "VARCHAR".
    type.name = (paren >= 0 ? text.left(paren) : text).trimmed().toUpper();
    // A size counts only when ")" ends the text: "TEXT(20) NOT NULL" gets name "TEXT" and size 0.
    if (paren >= 0 && text.endsWith(QLatin1Char(')'))) {
        const QString inside = text.mid(paren + 1, text.size() - paren - 2).trimmed();
        // A size too large for an int reads 0 like any other size that is not one.
        if (isDigits(inside))
            type.size = inside.toInt();
    }
    return type;
}

bool DeclaredType::isOneOf(std::initializer_list<const char *> names) const
{
    // Candidates must be upper case, since name always is.
    return std::any_of(names.begin(), names.end(),
                       [this](const char *candidate) { return name == QLatin1String(candidate); });
}
