/*
 * Appends each text after the previous one in the last 65,536-character block, opening a new block
 * when it would not fit. The returned number carries the block index in its high bits and the
 * offset in its low 16 bits.
 */
#include "TextStore.h"

TextStore::Place TextStore::add(QStringView text)
{
    if (text.isEmpty())
        return 0;
    text = text.first(std::min<qsizetype>(text.size(), MaxLength));
    if (m_blocks.empty() || m_blocks.back().size() + text.size() > BlockChars) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(BlockChars);
    }
    QString &block = m_blocks.back();
    // Example: offset 100 in the third block (index 2) gives (2 << 16) | 100 = 131172.
    const auto place = Place(((m_blocks.size() - 1) << BlockBits) | std::size_t(block.size()));
    block.append(text);
    return place;
}

QStringView TextStore::view(Place place, int length) const
{
    const std::size_t block = place >> BlockBits;
    if (length <= 0 || block >= m_blocks.size())
        return {};
    return QStringView(m_blocks[block]).mid(place & (BlockChars - 1), length);
}
