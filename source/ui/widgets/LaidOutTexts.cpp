/*
 * Keeps one hash of prepared static texts per font, finding the font by a linear scan. Once
 * MaxTexts texts are laid out, the next call drops all of them first.
 */
#include "LaidOutTexts.h"

#include <QTransform>

const QStaticText &LaidOutTexts::get(const QFont &font, const QString &text)
{
    if (m_count >= MaxTexts) {
        m_fonts.clear();
        m_count = 0;
    }
    auto inFont = m_fonts.begin();
    while (inFont != m_fonts.end() && !(inFont->font == font))
        ++inFont;
    if (inFont == m_fonts.end())
        inFont = m_fonts.insert(m_fonts.end(), InFont{font, {}});
    auto found = inFont->texts.constFind(text);
    if (found != inFont->texts.cend())
        return *found;
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    // Prepared for the identity transform, that is, drawing without scaling or rotation.
    laidOut.prepare(QTransform(), font);
    ++m_count;
    return *inFont->texts.insert(text, laidOut);
}
