#pragma once

#include <QString>
#include <initializer_list>

// A column type as a table declares it and the catalogue reads it back: "TEXT(31)", "money",
// "VARCHAR ( 20 )". What the name means is the reader's business (the catalogue and the data sets
// know different sets of names).
struct DeclaredType
{
    QString name; // upper case, without the size and the blanks around it: "TEXT"
    int size = 0; // n of a "(n)" that ends the text; 0 when there is none or it is not a whole number

    static DeclaredType parse(const QString &declared);
    bool isOneOf(std::initializer_list<const char *> names) const;
};
