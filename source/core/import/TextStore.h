#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// Many short texts kept in a few large blocks, each named by a number, in place of a block of
// its own for each text: a million imported notes take their characters' room and little more.
// A copy shares the blocks until one of them is written to.
class TextStore
{
public:
    // Where a text is kept; its length is the caller's to keep.
    using Place = quint32;
    static constexpr int MaxLength = 0xFFFF;

    // Keeps the text (its first MaxLength characters); returns where.
    Place add(QStringView text);
    QStringView view(Place place, int length) const;
    QString text(Place place, int length) const { return view(place, length).toString(); }

private:
    static constexpr int BlockBits = 16;
    static constexpr int BlockChars = 1 << BlockBits;
    std::vector<QString> m_blocks;
};
