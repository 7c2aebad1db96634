#pragma once

#include "model.h"

#include <QString>

#include <memory>

// The structure a database must have: tables, their columns and indexes, as plain descriptions.
// Every name that goes into a list is lower case, and every lookup ignores letter case.

// Column kinds; the values are part of the program's vocabulary and never change.
enum TColumnKind : int {
    ckUnknown = 0, // a column type the program does not model
    ckCounter = 1, // auto-numbered 32-bit primary key
    ckInteger = 2,
    ckTinyInt = 3,
    ckFloat = 4,
    ckMoney = 5,
    ckText = 6, // Size characters at most
    ckDateTime = 7
};

struct TFieldDescription {
    TFieldDescription() = default;
    // Stores the name in lower case.
    TFieldDescription(const QString &name, TColumnKind kind, int size = 0, int precision = 0);

    QString Name;
    TColumnKind Kind = ckUnknown;
    int Size = 0;      // characters for ckText; as reported for columns read from a database
    int Precision = 0; // as reported; never compared
};

struct TIndexDescription {
    TIndexDescription() = default;
    // Stores both in lower case; fields are the column names in index order, comma separated.
    TIndexDescription(const QString &name, const QString &fields);

    QString Name;
    QString Fields;
};

// One table. Owns both lists, and each list owns its descriptions.
class TTableStructure final
{
public:
    TTableStructure() = default;
    explicit TTableStructure(const QString &name) : Name(name) {}

    // Appends a column description under its lower-case name; no duplicate check.
    TFieldDescription &AddField(const QString &name, TColumnKind kind, int size = 0, int precision = 0);
    // Appends an index description under its lower-case name; no duplicate check.
    TIndexDescription &AddIndex(const QString &name, const QString &fields);

    QString Name; // as given; only the entry in a schema's Tables is lower case
    TUniStringList<TFieldDescription> Fields;
    TUniStringList<TIndexDescription> Indexes;
};

// A whole database: the tables in insertion order. Owns the tables.
class TSchema
{
public:
    TSchema() = default;
    TSchema(const TSchema &) = delete;
    TSchema &operator=(const TSchema &) = delete;
    virtual ~TSchema() = default;

    // Takes ownership of table and appends it under its lower-case Name; no duplicate check.
    // Throws std::invalid_argument for a null table.
    TTableStructure &AddTable(std::unique_ptr<TTableStructure> table);

    TUniStringList<TTableStructure> Tables;
};
