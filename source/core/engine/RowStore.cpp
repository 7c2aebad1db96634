/*
 * Keeps each cell of a column as a Kind plus a 64-bit slot: the integer itself, the double's bit
 * pattern, or a position in the column's texts or others list. put() encodes a QVariant this way
 * and value() reverses it, so a value reads back with the type it went in with. While loading,
 * textSlot looks texts up in the column's textIndex so equal strings share one entry in texts;
 * finishLoad ends that phase, and later texts are always appended. appendRow(Statement) fills
 * cells straight from the statement's column kinds and uses put only for blobs. compare orders
 * cells from the slots where it can and hands mixed or other kinds to compareValues.
 */
#include "RowStore.h"

#include "FieldValue.h"
#include "Statement.h"

#include <QCollator>
#include <QStringDecoder>
#include <cstring>

namespace {

// memcpy keeps the exact bit pattern, negative zero included, so a real shares the slot type of
// the integers and doubleFromBits gets back the same double.
quint64 bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleFromBits(quint64 bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Bool counts as an integer, so true compares exactly as 1 against integer values.
bool isInteger(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool;
}

// When either value is NaN, both comparisons are false and the result is 0, the same as equal.
int sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// Every column starts empty; rows come only through appendRow, which keeps all columns as long as
// m_rowCount.
RowStore::RowStore(int columnCount) : m_columns(columnCount) {}

// put stores an Int as its 32 bits without sign extension, so the cast back through quint32 to
// qint32 restores the sign: -1 is kept as 0xFFFFFFFF and reads back as -1. Kinds that are not
// numbers give 0, so callers check isNumber first.
qint64 RowStore::integerOf(Kind kind, quint64 slot)
{
    switch (kind) {
    case Kind::LongLong:
        return qint64(slot);
    case Kind::Int:
        return qint32(quint32(slot));
    case Kind::Bool:
        return slot != 0 ? 1 : 0;
    default:
        return 0;
    }
}

// An integer kind is widened to double. A LongLong beyond 2^53 may round, which is why compare
// avoids this path when neither side is a Double.
double RowStore::doubleOf(Kind kind, quint64 slot)
{
    return kind == Kind::Double ? doubleFromBits(slot) : double(integerOf(kind, slot));
}

QVariant RowStore::value(int row, int column) const
{
    // A row or column outside the store reads as NULL rather than failing.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns.size())
        return {};
    const Column &cells = m_columns[column];
    const quint64 slot = cells.slots[row];
    switch (cells.kinds[row]) {
    case Kind::Null:
        return {};
    case Kind::LongLong:
        return QVariant(qlonglong(slot));
    case Kind::Double:
        return QVariant(doubleFromBits(slot));
    case Kind::Int:
        return QVariant(int(qint32(quint32(slot))));
    case Kind::Bool:
        return QVariant(slot != 0);
    case Kind::Text:
        // For Text and Other the slot is a position in texts or others, not the value itself.
        return QVariant(cells.texts[int(slot)]);
    case Kind::Other:
        return cells.others[int(slot)];
    }
    return {};
}

QVector<QVariant> RowStore::row(int row) const
{
    QVector<QVariant> values(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        values[c] = value(row, c);
    return values;
}

// Outside a load textIndex is not consulted, so every edited text gets a new entry of its own even
// if an equal one exists. texts only grows: replacing or removing a row never takes its string
// out.
quint64 RowStore::textSlot(Column &column, const QString &text)
{
    if (m_loading) {
        const auto it = column.textIndex.constFind(QStringView(text));
        if (it != column.textIndex.constEnd())
            return quint64(it.value());
    }
    const int index = int(column.texts.size());
    column.texts.append(text);
    // The key views the kept string's characters, which stay where they are while the list grows.
    if (m_loading)
        column.textIndex.insert(QStringView(column.texts.constLast()), index);
    return quint64(index);
}

// Called only while a Statement row is appended. A text the index already has is found without
// building a QString; otherwise the view is copied and the QString overload stores it and adds it
// to the index.
quint64 RowStore::textSlot(Column &column, QStringView text)
{
    const auto it = column.textIndex.constFind(text);
    if (it != column.textIndex.constEnd())
        return quint64(it.value());
    // An empty text stays an empty text, not a null one: a view of no characters may have no address.
    return textSlot(column, text.isEmpty() ? QString::fromUtf8("", 0) : text.toString());
}

// The same code appends (row equals the column's length) or overwrites. Numbers go inline into the
// slot, a non-null QString goes into texts, and a null QString or any other type goes into others.
// When an Other is replaced by an Other, its place in others is reused, so that list does not grow
// with repeated edits.
void RowStore::put(Column &column, int row, const QVariant &value)
{
    const bool appending = row == column.kinds.size();
    const Kind oldKind = appending ? Kind::Null : column.kinds[row];
    const quint64 oldSlot = appending ? 0 : column.slots[row];
    Kind kind = Kind::Null;
    quint64 slot = 0;
    // An invalid QVariant is taken as UnknownType and stored as Null with slot 0.
    switch (value.isValid() ? value.typeId() : QMetaType::UnknownType) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::LongLong:
        kind = Kind::LongLong;
        slot = quint64(value.toLongLong());
        break;
    case QMetaType::Double:
        kind = Kind::Double;
        slot = bitsOf(value.toDouble());
        break;
    case QMetaType::Int:
        kind = Kind::Int;
        // Kept as unsigned 32 bits: -5 becomes 0x00000000FFFFFFFB, and integerOf undoes this.
        slot = quint32(value.toInt());
        break;
    case QMetaType::Bool:
        kind = Kind::Bool;
        slot = value.toBool() ? 1 : 0;
        break;
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!text.isNull()) {
            kind = Kind::Text;
            // An edit that leaves the text as it was keeps sharing it.
            const bool same = oldKind == Kind::Text && column.texts[int(oldSlot)] == text;
            slot = same ? oldSlot : textSlot(column, text);
            break;
        }
        [[fallthrough]]; // a null QString is told apart from an empty one: kept as it is
    }
    default:
        kind = Kind::Other;
        if (oldKind == Kind::Other) {
            slot = oldSlot;
            column.others[int(slot)] = value;
        } else {
            slot = quint64(column.others.size());
            column.others.append(value);
        }
        break;
    }
    // Only the old value is dropped. Later others keep their positions, so the slots of other rows
    // stay valid.
    if (oldKind == Kind::Other && kind != Kind::Other)
        column.others[int(oldSlot)] = QVariant(); // its place stays numbered, its value goes
    if (appending) {
        column.kinds.append(kind);
        column.slots.append(slot);
    } else {
        column.kinds[row] = kind;
        column.slots[row] = slot;
    }
}

void RowStore::appendRow(const QVector<QVariant> &values)
{
    for (int c = 0; c < m_columns.size(); ++c)
        put(m_columns[c], m_rowCount, c < values.size() ? values[c] : QVariant());
    ++m_rowCount;
}

// Each case appends exactly one kind and one slot to the column, so all columns stay the same
// length. A blob goes through put with row m_rowCount, which appends.
void RowStore::appendRow(const Statement &statement)
{
    // Decoded as QString::fromUtf8 does (a leading byte-order mark dropped), as Statement::value reads it.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (int c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        switch (statement.kind(c)) {
        case Statement::Kind::Null:
            column.kinds.append(Kind::Null);
            column.slots.append(0);
            break;
        case Statement::Kind::Integer:
            column.kinds.append(Kind::LongLong);
            column.slots.append(quint64(statement.integer(c)));
            break;
        case Statement::Kind::Real:
            column.kinds.append(Kind::Double);
            column.slots.append(bitsOf(statement.real(c)));
            break;
        case Statement::Kind::Text: {
            // Decoded into a scratch buffer: a text the column has already costs no allocation.
            const QByteArrayView bytes = statement.utf8(c);
            // UTF-8 never decodes to more UTF-16 units than it has bytes: one to three bytes give
            // one unit and four bytes give two. Sizing the buffer to the byte count is therefore
            // enough. The decoder is stateless, so nothing carries over between cells.
            m_scratch.resize(bytes.size());
            const QChar *end = decoder.appendToBuffer(m_scratch.data(), bytes);
            const QStringView text(m_scratch.constData(), end - m_scratch.constData());
            column.kinds.append(Kind::Text);
            column.slots.append(textSlot(column, text));
            break;
        }
        case Statement::Kind::Blob:
            put(column, m_rowCount, statement.value(c));
            break;
        }
    }
    ++m_rowCount;
}

// An out-of-range row is ignored. Values beyond the columns are dropped and missing ones become
// NULL, as in appendRow.
void RowStore::setRow(int row, const QVector<QVariant> &values)
{
    if (row < 0 || row >= m_rowCount)
        return;
    for (int c = 0; c < m_columns.size(); ++c)
        put(m_columns[c], row, c < values.size() ? values[c] : QVariant());
}

// The later rows shift down by one. Entries in texts and others stay in place because other rows'
// slots point at them, but an Other's value is released.
void RowStore::removeRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    for (Column &column : m_columns) {
        if (column.kinds[row] == Kind::Other)
            column.others[int(column.slots[row])] = QVariant();
        column.kinds.removeAt(row);
        column.slots.removeAt(row);
    }
    --m_rowCount;
}

// After this point textSlot appends every new text. Clearing the index first matters because its
// keys view strings in texts, which squeeze may reallocate.
void RowStore::finishLoad()
{
    m_loading = false;
    m_scratch = {};
    for (Column &column : m_columns) {
        column.textIndex = {};
        column.kinds.squeeze();
        column.slots.squeeze();
        column.texts.squeeze();
    }
}

// Indices are not checked, so both rows and the column must exist. Two text cells with the same
// slot share one string and are equal without collating. Two integer kinds are compared exactly as
// qint64, so 9007199254740993 sorts above 9007199254740992 even though both become the same
// double. A text against a number falls through to compareValues.
int RowStore::compare(int rowA, int rowB, int column, const QCollator &collator) const
{
    const Column &cells = m_columns[column];
    const Kind ka = cells.kinds[rowA], kb = cells.kinds[rowB];
    const quint64 sa = cells.slots[rowA], sb = cells.slots[rowB];
    if (ka == Kind::Other || kb == Kind::Other)
        return compareValues(value(rowA, column), value(rowB, column), collator);
    // This comes after the Other check, because a null QString is stored as Other and
    // compareValues decides its order through FieldValue::isNull.
    if (ka == Kind::Null || kb == Kind::Null)
        return ka == kb ? 0 : (ka == Kind::Null ? -1 : 1);
    if (ka == Kind::Text && kb == Kind::Text) {
        if (sa == sb)
            return 0;
        const int order = collator.compare(cells.texts[int(sa)], cells.texts[int(sb)]);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (isNumber(ka) && isNumber(kb)) {
        if (ka != Kind::Double && kb != Kind::Double) {
            const qint64 a = integerOf(ka, sa), b = integerOf(kb, sb);
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        return sign(doubleOf(ka, sa), doubleOf(kb, sb));
    }
    return compareValues(value(rowA, column), value(rowB, column), collator);
}

// Nulls (by FieldValue::isNull) come first. Two of qlonglong, int or bool compare exactly. Values
// FieldValue::isNumeric accepts compare as doubles. Anything else compares through the collator on
// toString(), so 10 against the text "9" is ordered as "10" against "9".
int RowStore::compareValues(const QVariant &a, const QVariant &b, const QCollator &collator)
{
    using FieldValue::isNull;
    using FieldValue::isNumeric;
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (isInteger(a) && isInteger(b)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumeric(a) && isNumeric(b))
        return sign(a.toDouble(), b.toDouble());
    const int order = collator.compare(a.toString(), b.toString());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
