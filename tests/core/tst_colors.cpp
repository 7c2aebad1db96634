/*
 * Checks the TColor helpers: each named constant against its bit pattern, the name it is written
 * as and read back from, the hex and decimal text for colours without a name, the rejection of
 * malformed text, and the parts a colour splits into. The two helpers in the anonymous namespace
 * build the expected patterns on their own, so each named row is compared with a value worked out
 * here and not taken from the code under test.
 */
#include "colors.h"

#include <QtTest>

namespace
{

// Puts red in the low byte, green in the next and blue in the third, leaving the top byte zero;
// rgb(1, 2, 3) gives 0x00030201, which the plain row expects as $00030201.
quint32 rgb(quint32 red, quint32 green, quint32 blue)
{
    return red | (green << 8) | (blue << 16);
}

// Fills the whole top byte and puts the index below it, so systemBits(5) is 0xFF000005, which as a
// signed 32-bit value is -16777211, the decimal text the reading test expects as clWindow.
quint32 systemBits(quint32 index)
{
    return 0xFF000000u | index;
}

} // namespace

class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedColors_data();
    void namedColors();
    void unnamedColorsAsHex_data();
    void unnamedColorsAsHex();
    void reading_data();
    void reading();
    void parts();
};

void TestColors::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TColor>("constant");
    QTest::addColumn<quint32>("bits");

    auto row = [](const char *name, TColor constant, quint32 bits) {
        QTest::newRow(name) << QString::fromLatin1(name) << constant << bits;
    };
    row("clBlack", clBlack, rgb(0, 0, 0));
    row("clMaroon", clMaroon, rgb(128, 0, 0));
    row("clGreen", clGreen, rgb(0, 128, 0));
    row("clOlive", clOlive, rgb(128, 128, 0));
    row("clNavy", clNavy, rgb(0, 0, 128));
    row("clPurple", clPurple, rgb(128, 0, 128));
    row("clTeal", clTeal, rgb(0, 128, 128));
    row("clGray", clGray, rgb(128, 128, 128));
    row("clSilver", clSilver, rgb(192, 192, 192));
    row("clRed", clRed, rgb(255, 0, 0));
    row("clLime", clLime, rgb(0, 255, 0));
    row("clYellow", clYellow, rgb(255, 255, 0));
    row("clBlue", clBlue, rgb(0, 0, 255));
    row("clFuchsia", clFuchsia, rgb(255, 0, 255));
    row("clAqua", clAqua, rgb(0, 255, 255));
    row("clWhite", clWhite, rgb(255, 255, 255));
    row("clMoneyGreen", clMoneyGreen, rgb(192, 220, 192));
    row("clSkyBlue", clSkyBlue, rgb(166, 202, 240));
    row("clCream", clCream, rgb(255, 251, 240));
    row("clMedGray", clMedGray, rgb(160, 160, 164));
    row("clScrollBar", clScrollBar, systemBits(0));
    row("clBackground", clBackground, systemBits(1));
    row("clActiveCaption", clActiveCaption, systemBits(2));
    row("clInactiveCaption", clInactiveCaption, systemBits(3));
    row("clMenu", clMenu, systemBits(4));
    row("clWindow", clWindow, systemBits(5));
    row("clWindowFrame", clWindowFrame, systemBits(6));
    row("clMenuText", clMenuText, systemBits(7));
    row("clWindowText", clWindowText, systemBits(8));
    row("clCaptionText", clCaptionText, systemBits(9));
    row("clActiveBorder", clActiveBorder, systemBits(10));
    row("clInactiveBorder", clInactiveBorder, systemBits(11));
    row("clAppWorkSpace", clAppWorkSpace, systemBits(12));
    row("clHighlight", clHighlight, systemBits(13));
    row("clHighlightText", clHighlightText, systemBits(14));
    row("clBtnFace", clBtnFace, systemBits(15));
    row("clBtnShadow", clBtnShadow, systemBits(16));
    row("clGrayText", clGrayText, systemBits(17));
    row("clBtnText", clBtnText, systemBits(18));
    row("clInactiveCaptionText", clInactiveCaptionText, systemBits(19));
    row("clBtnHighlight", clBtnHighlight, systemBits(20));
    row("cl3DDkShadow", cl3DDkShadow, systemBits(21));
    row("cl3DLight", cl3DLight, systemBits(22));
    row("clInfoText", clInfoText, systemBits(23));
    row("clInfoBk", clInfoBk, systemBits(24));
    // Index 25 has no row here; unnamedColorsAsHex checks that SystemColor(25) is written as hex
    // instead.
    row("clHotLight", clHotLight, systemBits(26));
    row("clGradientActiveCaption", clGradientActiveCaption, systemBits(27));
    row("clGradientInactiveCaption", clGradientInactiveCaption, systemBits(28));
    row("clMenuHighlight", clMenuHighlight, systemBits(29));
    row("clMenuBar", clMenuBar, systemBits(30));
    row("clNone", clNone, 0x1FFFFFFFu);
    row("clDefault", clDefault, 0x20000000u);
}

void TestColors::namedColors()
{
    QFETCH(QString, name);
    QFETCH(TColor, constant);
    QFETCH(quint32, bits);

    QCOMPARE(quint32(constant), bits);
    QCOMPARE(ColorToString(constant), name);

    bool ok = false;
    // Reading must accept the name in any letter case, while writing gives it as listed in the
    // data.
    QCOMPARE(StringToColor(name, &ok), constant);
    QVERIFY(ok);
    QCOMPARE(StringToColor(name.toUpper(), &ok), constant);
    QVERIFY(ok);
    QCOMPARE(StringToColor(name.toLower(), &ok), constant);
    QVERIFY(ok);

    // Decimal text reads as the classic signed value: system colours are negative.
    QCOMPARE(StringToColor(QString::number(constant), &ok), constant);
    QVERIFY(ok);
    // A colour counts as a system colour exactly when its top byte is 0xFF, so clNone (top byte
    // 0x1F) and clDefault (0x20) are not system colours.
    QCOMPARE(IsSystemColor(constant), (bits >> 24) == 0xFF);
}

void TestColors::unnamedColorsAsHex_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("colour group") << TColor(0x04FFCC99) << "$04FFCC99";
    QTest::newRow("plain") << RGBColor(1, 2, 3) << "$00030201";
    // 25 is 0x19, so a system colour without a name is written with its full top byte as
    // $FF000019.
    QTest::newRow("system index without a name") << SystemColor(25) << "$FF000019";
    QTest::newRow("all bits") << TColor(-1) << "$FFFFFFFF";
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int; the value has
    // only the top bit set.
    QTest::newRow("top bit only") << TColor(-2147483647 - 1) << "$80000000";
}

void TestColors::unnamedColorsAsHex()
{
    QFETCH(TColor, color);
    QFETCH(QString, text);

    QCOMPARE(ColorToString(color), text);
    bool ok = false;
    QCOMPARE(StringToColor(text, &ok), color);
    QVERIFY(ok);
}

void TestColors::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TColor>("color");

    QTest::newRow("hex lower case") << "$04ffcc99" << true << TColor(0x04FFCC99);
    // Short hex is filled with zeros on the left: $FF reads as 0x000000FF, red in the low byte.
    QTest::newRow("short hex") << "$FF" << true << clRed;
    QTest::newRow("hex system colour") << "$FF000005" << true << clWindow;
    QTest::newRow("0x hex") << "0x00FF0000" << true << clBlue;
    QTest::newRow("decimal") << "16711680" << true << clBlue;
    QTest::newRow("decimal clWindow") << "-16777211" << true << clWindow;
    QTest::newRow("decimal with plus") << "+255" << true << clRed;
    QTest::newRow("smallest decimal") << "-2147483648" << true << TColor(-2147483647 - 1);
    QTest::newRow("blanks around") << "  clWindow " << true << clWindow;

    // Failing rows expect clBlack, so a failed read must also return zero, not just clear the
    // flag.
    QTest::newRow("empty") << "" << false << clBlack;
    QTest::newRow("unknown identifier") << "Window" << false << clBlack;
    QTest::newRow("identifier with a blank") << "cl Red" << false << clBlack;
    QTest::newRow("dollar only") << "$" << false << clBlack;
    QTest::newRow("hex too long") << "$1FFFFFFFF" << false << clBlack;
    QTest::newRow("not hex") << "$12G4" << false << clBlack;
    QTest::newRow("signed hex") << "$-5" << false << clBlack;
    QTest::newRow("fraction") << "12.5" << false << clBlack;
    // One past the largest signed 32-bit value; -2147483648 is accepted above, so decimal text
    // covers the signed range and nothing else.
    QTest::newRow("decimal too large") << "2147483648" << false << clBlack;
    QTest::newRow("decimal too small") << "-2147483649" << false << clBlack;
    QTest::newRow("double sign") << "--5" << false << clBlack;
    QTest::newRow("sign only") << "-" << false << clBlack;
}

void TestColors::reading()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(TColor, color);

    // Starting the flag at the opposite of the expected value shows that StringToColor sets it
    // both when it succeeds and when it fails.
    bool read = !ok;
    QCOMPARE(StringToColor(text, &read), color);
    QCOMPARE(read, ok);

    TColor ident = clAqua;
    // Only names count as identifiers: hex and decimal text that StringToColor accepts must still
    // make IdentToColor return false, hence the cl prefix in the expectation.
    QCOMPARE(IdentToColor(text.trimmed(), &ident), ok && text.trimmed().startsWith(QLatin1String("cl")));
}

void TestColors::parts()
{
    // Top byte 0x04 above 0xFFCC99: the low byte 0x99 is red 153, 0xCC is green 204 and 0xFF is
    // blue 255.
    const TColor group = 0x04FFCC99;
    QCOMPARE(ColorRed(group), 153);
    QCOMPARE(ColorGreen(group), 204);
    QCOMPARE(ColorBlue(group), 255);
    QVERIFY(IsColorGroupColor(group));
    QVERIFY(!IsSystemColor(group));
    // Putting the parts back together and adding the top byte gives the same colour, so the group
    // marker sits only in bits the three parts do not use.
    QCOMPARE(RGBColor(153, 204, 255) | 0x04000000, group);

    QVERIFY(IsSystemColor(clWindowText));
    QCOMPARE(SystemColorIndex(clWindowText), 8);
    QVERIFY(!IsSystemColor(clNone));
    QVERIFY(!IsSystemColor(clDefault));
    QVERIFY(!IsColorGroupColor(clWhite));

    QString ident = QStringLiteral("unchanged");
    // For a colour without a name ColorToIdent returns false and must leave the output string as
    // it was.
    QVERIFY(!ColorToIdent(group, &ident));
    QCOMPARE(ident, QStringLiteral("unchanged"));
}

QTEST_APPLESS_MAIN(TestColors)
#include "tst_colors.moc"
