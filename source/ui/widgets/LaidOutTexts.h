#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <vector>

// Plain texts laid out once and drawn many times. A grid repainted after a change shows mostly
// the texts it showed before, and shaping them anew is most of what painting a cell costs.
class LaidOutTexts final
{
public:
    // The text laid out in the font, single-line and as plain text.
    const QStaticText &get(const QFont &font, const QString &text);

private:
    // Past this many texts all are let go and laid out again as they are drawn.
    static constexpr int MaxTexts = 4096;

    struct InFont
    {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    std::vector<InFont> m_fonts; // few: a grid's cells use one font or two
    int m_count = 0;
};
