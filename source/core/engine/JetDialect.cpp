/*
 * Turns the Jet SQL statements the program issues into SQLite text. translate first rejects NUL
 * characters and hands ALTER DATABASE to a regex parser that never tokenises; everything else is
 * split by tokenize, where "#...#" date literals become day counts and comment openers are
 * refused. SELECT, INSERT, UPDATE and DELETE pass through render with only the dates replaced,
 * while CREATE, DROP and ALTER TABLE are walked by a Cursor and rebuilt from Column and
 * TableConstraint parts via TypeTranslations. Index names carry their table as a prefix so two
 * tables may reuse one index name. Every rejection is thrown as a DbError with reason Syntax.
 */
#include "JetDialect.h"

#include "DbError.h"
#include "DeclaredType.h"
#include "SqlIdentifier.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <optional>
#include <vector>

namespace JetDialect {
namespace {

// Serves as both the upper bound of a size written in parentheses and the size a TEXT or VARCHAR
// column gets when written without one.
constexpr int MaxTextSize = 255; // Jet's limit for TEXT(n), also its size when none is given
constexpr int MaxQuotedStatement = 200;

// All rejections of this translator leave through here, so they share the reason Syntax and
// callers can tell them from failures of the database itself.
[[noreturn]] void fail(const QString &message)
{
    throw DbError(DbError::Reason::Syntax, message);
}

// The statement as messages show it: long texts are cut so that an error box stays readable.
QString quoted(const QString &statement)
{
    // simplified() folds line breaks and runs of blanks into single spaces before the cut, so the
    // limit counts visible text.
    QString text = statement.simplified();
    if (text.size() > MaxQuotedStatement)
        text = text.left(MaxQuotedStatement) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isWordStart(QChar c)
{
    // Any character from 0x80 up counts as a letter, so names in non-Latin scripts tokenise as one
    // word.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isWordChar(QChar c)
{
    // Digits and "$" may continue a word but never begin one, so "1abc" tokenises as the number
    // "1" followed by the word "abc".
    return isWordStart(c) || isAsciiDigit(c) || c == QLatin1Char('$');
}

// Day count of "yyyy-mm-dd" with an optional " hh:nn[:ss]"; nothing for anything else. Before
// 30 December 1899 the time still counts forward from midnight of the day (-1.25 is 29 December,
// 06:00), as in the program's date encoding, whose whole days are rounded toward zero.
std::optional<double> parseDayCount(const QString &text)
{
    // Built once; the year needs four digits, month, day and hour one or two, minutes and seconds
    // exactly two, and blanks around the whole text are trimmed first.
    static const QRegularExpression pattern(QStringLiteral(
        "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // QDate rejects impossible days such as a day 31 in a 30-day month, which makes the whole
    // literal invalid.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid() || date.year() < 100) // Jet knows the years 100 to 9999
        return std::nullopt;
    int seconds = 0;
    if (match.hasCaptured(4)) {
        const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
        // Only whole seconds count; an absent seconds group reads 0 because toInt of an empty
        // capture is 0.
        seconds = time.msecsSinceStartOfDay() / 1000;
    }
    // Example: two days after the base day at 12:00 gives 2 + 0.5 = 2.5; one day before it at
    // 12:00 gives -1 - 0.5 = -1.5.
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    const double fraction = seconds / 86400.0;
    return days < 0 ? days - fraction : days + fraction;
}

QString formatDayCount(double days)
{
    // The cast truncates toward zero; a whole value prints as an integer, anything else with 17
    // significant digits so the double reads back unchanged.
    const auto whole = static_cast<qint64>(days);
    QString text = whole == days ? QString::number(whole) : QString::number(days, 'g', 17);
    // Parentheses keep "a-#1899-12-29#" from turning into "a--1", which SQLite reads as a comment.
    if (text.startsWith(QLatin1Char('-')))
        text = QLatin1Char('(') + text + QLatin1Char(')');
    return text;
}

// One piece of a statement. text always keeps the characters as written, so render and
// withIndexHint can rebuild the statement exactly; days is set only for Date tokens.
struct Token
{
    enum class Kind { Space, Word, Number, String, QuotedName, BracketName, Date, Symbol };
    Kind kind = Kind::Symbol;
    QString text; // as written
    double days = 0;

    bool isWord(const char *word) const
    {
        // Keywords match without regard to case, so "select", "Select" and "SELECT" are the same
        // word.
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char symbol) const { return kind == Kind::Symbol && text == QLatin1Char(symbol); }
    bool isName() const
    {
        return kind == Kind::Word || kind == Kind::BracketName || kind == Kind::QuotedName;
    }

    // A name without its brackets or quotes.
    QString name() const
    {
        // A bracket name is taken as is: it cannot contain "]", since the tokenizer ends it at the
        // first one.
        if (kind == Kind::BracketName)
            return text.mid(1, text.size() - 2);
        if (kind == Kind::QuotedName) {
            const QString quote(text.at(0)); // " or `
            // Inside the quotes a doubled quote stands for one, so `a``b` gives a`b.
            return text.mid(1, text.size() - 2).replace(quote + quote, quote);
        }
        return text;
    }
};

// End (one past the closing quote) of the literal that opens at `start`; a doubled quote is part of it.
int literalEnd(const QString &sql, int start)
{
    // The opening character decides which quote closes the literal. For 'it''s' the search finds
    // the pair after "it", skips both and ends one past the last quote.
    const QChar quote = sql.at(start);
    int i = start + 1;
    for (;;) {
        i = sql.indexOf(quote, i);
        if (i < 0)
            fail(QStringLiteral("Unterminated text in quotes (%1) in %2").arg(QString(quote), quoted(sql)));
        if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
            i += 2;
            continue;
        }
        return i + 1;
    }
}

int numberEnd(const QString &sql, int i)
{
    const int n = sql.size();
    // Reads digits, an optional fraction and an optional exponent. "1.5e+3x" ends before the x; in
    // "2e" the exponent has no digit, so the number ends after the 2 and "e" becomes a word.
    while (i < n && isAsciiDigit(sql.at(i)))
        ++i;
    if (i < n && sql.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && isAsciiDigit(sql.at(i)))
            ++i;
    }
    if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && isAsciiDigit(sql.at(j))) {
            i = j;
            while (i < n && isAsciiDigit(sql.at(i)))
                ++i;
        }
    }
    return i;
}

// Each round makes one token running from i to end and continues at end, so the token texts joined
// give the statement back exactly; only the error branches stop early.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Past the end next is a null QChar, which matches none of the tests below.
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        Token token;
        int end = i + 1;
        if (c.isSpace()) {
            while (end < n && sql.at(end).isSpace())
                ++end;
            token.kind = Token::Kind::Space;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // SQLite reads `name` as a quoted name: a quote or "--" inside it must not be taken
            // for the start of a literal or a comment here.
            end = literalEnd(sql, i);
            token.kind = c == QLatin1Char('\'') ? Token::Kind::String : Token::Kind::QuotedName;
        } else if (c == QLatin1Char('[')) {
            // Brackets have no escape: the name ends at the first "]".
            end = sql.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                fail(QStringLiteral("Unterminated name in brackets in %1").arg(quoted(sql)));
            ++end;
            token.kind = Token::Kind::BracketName;
        } else if (c == QLatin1Char('#')) {
            end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                fail(QStringLiteral("Unterminated date literal in %1").arg(quoted(sql)));
            ++end;
            const QString literal = sql.mid(i, end - i);
            // The text between the two "#" goes to parseDayCount; one that does not match its form
            // stops the whole statement.
            const std::optional<double> days = parseDayCount(literal.mid(1, literal.size() - 2));
            if (!days)
                fail(QStringLiteral("Invalid date literal %1 in %2").arg(literal, quoted(sql)));
            token.kind = Token::Kind::Date;
            token.days = *days;
        } else if (isWordStart(c)) {
            while (end < n && isWordChar(sql.at(end)))
                ++end;
            token.kind = Token::Kind::Word;
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && isAsciiDigit(next))) {
            end = numberEnd(sql, i);
            token.kind = Token::Kind::Number;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            // Jet has no comments: "5--3" is arithmetic there, but SQLite would drop the rest.
            fail(QStringLiteral("The statement %1 contains \"%2%3\", which is not allowed")
                     .arg(quoted(sql), QString(c), QString(next)));
        } else {
            // Everything else, operators and ";" included, becomes a one-character Symbol token.
            token.kind = Token::Kind::Symbol;
        }
        token.text = sql.mid(i, end - i);
        tokens.push_back(token);
        i = end;
    }
    return tokens;
}

// The text of the tokens with every date literal replaced by its day count.
QString render(const std::vector<Token> &tokens)
{
    QString out;
    // Blanks are added only where the day count would otherwise fuse with a neighbour: with a
    // count of 2, "d>#...#OR" becomes "d>2 OR" and "IN#...#" becomes "IN 2".
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token &token = tokens[k];
        if (token.kind != Token::Kind::Date) {
            out += token.text;
            continue;
        }
        const QString value = formatDayCount(token.days);
        if (!out.isEmpty() && (isWordChar(out.back()) || out.back() == QLatin1Char('.')))
            out += QLatin1Char(' ');
        out += value;
        if (k + 1 < tokens.size() &&
            (tokens[k + 1].kind == Token::Kind::Word || tokens[k + 1].kind == Token::Kind::Number))
            out += QLatin1Char(' ');
    }
    return out;
}

// Walks the tokens of one statement, blanks skipped, for the statements that are rebuilt.
class Cursor
{
public:
    Cursor(const std::vector<Token> &tokens, const QString &statement) : m_statement(statement)
    {
        // Space tokens are dropped here, so every peek and accept sees only meaningful tokens;
        // m_statement serves error messages alone.
        for (const Token &token : tokens)
            if (token.kind != Token::Kind::Space)
                m_tokens.push_back(token);
    }

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    // Returns null past the end instead of throwing, so lookahead such as startsTableConstraint's
    // peek(1) can test freely.
    const Token *peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_tokens.size() ? &m_tokens[m_pos + ahead] : nullptr;
    }
    bool peekWord(const char *word, std::size_t ahead = 0) const
    {
        const Token *token = peek(ahead);
        return token && token->isWord(word);
    }

    bool acceptWord(const char *word)
    {
        if (!peekWord(word))
            return false;
        ++m_pos;
        return true;
    }
    void expectWord(const char *word)
    {
        if (!acceptWord(word))
            unexpected(QLatin1Char('"') + QString::fromLatin1(word) + QLatin1Char('"'));
    }
    bool acceptSymbol(char symbol)
    {
        if (atEnd() || !m_tokens[m_pos].isSymbol(symbol))
            return false;
        ++m_pos;
        return true;
    }
    void expectSymbol(char symbol)
    {
        if (!acceptSymbol(symbol))
            unexpected(QStringLiteral("\"%1\"").arg(QLatin1Char(symbol)));
    }
    // The reference stays valid for the cursor's life, as m_tokens never changes after
    // construction.
    const Token &takeName(const QString &what)
    {
        if (atEnd() || !m_tokens[m_pos].isName())
            unexpected(what);
        return m_tokens[m_pos++];
    }
    const Token &take()
    {
        if (atEnd())
            unexpected(QString());
        return m_tokens[m_pos++];
    }
    void expectEnd()
    {
        if (!atEnd())
            unexpected(QString());
    }

    [[noreturn]] void error(const QString &problem) const
    {
        fail(QStringLiteral("%1 in %2").arg(problem, quoted(m_statement)));
    }
    [[noreturn]] void unexpected(const QString &expected) const
    {
        // Names the offending token as written, or "the end" when the tokens ran out. An empty
        // expected gives "Unexpected X"; the second error call is reached only when expected is
        // set, since error never returns.
        const QString found =
            atEnd() ? QStringLiteral("the end") : QLatin1Char('"') + m_tokens[m_pos].text + QLatin1Char('"');
        if (expected.isEmpty())
            error(QStringLiteral("Unexpected %1").arg(found));
        error(QStringLiteral("Expected %1 but found %2").arg(expected, found));
    }

private:
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    QString m_statement;
};

// A type name of Jet's CREATE TABLE and the column clause SQLite gets for it.
struct TypeTranslation
{
    const char *jet;
    const char *sqlite; // the declared type the catalogue reads back
    // A text type takes a size and gets a named length CHECK in sqliteClause.
    bool text;
    // A counter becomes INTEGER PRIMARY KEY AUTOINCREMENT, whatever its sqlite entry says.
    bool counter;
};

// Synonyms get one declared type each, which also gives SQLite the right affinity ("LONG" alone
// would be NUMERIC, "INTEGER" is INTEGER).
constexpr TypeTranslation TypeTranslations[] = {
    {"COUNTER", "INTEGER", false, true},  {"AUTOINCREMENT", "INTEGER", false, true},
    {"INTEGER", "INTEGER", false, false}, {"LONG", "INTEGER", false, false},
    {"INT", "INTEGER", false, false},     {"TINYINT", "TINYINT", false, false},
    {"BYTE", "TINYINT", false, false},    {"SMALLINT", "SMALLINT", false, false},
    {"SHORT", "SMALLINT", false, false},  {"FLOAT", "FLOAT", false, false},
    {"DOUBLE", "FLOAT", false, false},    {"MONEY", "MONEY", false, false},
    {"CURRENCY", "MONEY", false, false},  {"TEXT", "TEXT", true, false},
    {"VARCHAR", "TEXT", true, false},     {"DATETIME", "DATETIME", false, false},
};

// One parsed column; the name token is kept as written so the SQLite clause reuses its quoting,
// and type points into TypeTranslations once parseColumn returns.
struct Column
{
    Token name;
    const TypeTranslation *type = nullptr;
    int size = 0; // text columns only
    bool notNull = false;

    bool isCounter() const { return type->counter; }

    // Example: "Name TEXT(20) NOT NULL" gives "Name TEXT(20) NOT NULL CONSTRAINT <Name_max_20
    // quoted> CHECK (length(Name) <= 20)". The constraint name uses the unquoted name; the CHECK
    // uses it as written.
    QString sqliteClause() const
    {
        QString clause = name.text + QLatin1Char(' ');
        if (type->counter)
            clause += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        else if (type->text)
            clause += QStringLiteral("TEXT(%1)").arg(size);
        else
            clause += QLatin1String(type->sqlite);
        if (notNull)
            clause += QStringLiteral(" NOT NULL");
        if (type->text) {
            // Named so that the connection can tell a value that is too long from other failures.
            const QString limit = QString::number(size);
            clause +=
                QStringLiteral(" CONSTRAINT ") + SqlIdentifier::quote(name.name() + QStringLiteral("_max_") + limit) +
                QStringLiteral(" CHECK (length(") + name.text + QStringLiteral(") <= ") + limit + QLatin1Char(')');
        }
        return clause;
    }
};

// name type[(n)] [NOT NULL]
Column parseColumn(Cursor &cursor)
{
    Column column;
    column.name = cursor.takeName(QStringLiteral("a column name"));
    const Token &typeToken = cursor.takeName(QStringLiteral("a column type"));
    // Every entry is compared without case; the jet names are distinct, so at most one matches.
    // isWord needs a Word token, so a type in brackets such as [TEXT] is reported unknown.
    for (const TypeTranslation &type : TypeTranslations)
        if (typeToken.isWord(type.jet))
            column.type = &type;
    if (!column.type)
        cursor.error(QStringLiteral("Unknown column type \"%1\"").arg(typeToken.text));
    if (cursor.acceptSymbol('(')) {
        const Token &size = cursor.take();
        bool ok = false;
        // Only a Number token converts; toInt fails on "20.5" or "1e2", so those sizes are
        // rejected like words. A size on a non-text type is reported before its value is checked.
        const int value = size.kind == Token::Kind::Number ? size.text.toInt(&ok) : 0;
        if (!column.type->text)
            cursor.error(QStringLiteral("The column type %1 takes no size").arg(typeToken.text));
        if (!ok || value < 1 || value > MaxTextSize)
            cursor.error(QStringLiteral("The size of a text column must be 1 to %1, not \"%2\"")
                             .arg(QString::number(MaxTextSize), size.text));
        cursor.expectSymbol(')');
        column.size = value;
    } else if (column.type->text) {
        // A text column without a size gets Jet's maximum, 255.
        column.size = MaxTextSize;
    }
    if (cursor.acceptWord("NOT")) {
        cursor.expectWord("NULL");
        column.notNull = true;
    }
    return column;
}

// ( name [ASC|DESC], ... ) as written.
QStringList parseIndexColumns(Cursor &cursor)
{
    // Each entry keeps the name as written plus an upper-cased ASC or DESC, ready to join into
    // SQLite's column list.
    QStringList names;
    cursor.expectSymbol('(');
    do {
        QString entry = cursor.takeName(QStringLiteral("a column name")).text;
        if (cursor.peekWord("ASC") || cursor.peekWord("DESC"))
            entry += QLatin1Char(' ') + cursor.take().text.toUpper();
        names << entry;
    } while (cursor.acceptSymbol(','));
    cursor.expectSymbol(')');
    return names;
}

// columns keep the names as written for the SQLite clause; columnNames hold them unquoted for
// comparing with the counter column.
struct TableConstraint
{
    QString name; // as written, empty when unnamed
    bool primaryKey = false;
    QStringList columns;
    QStringList columnNames; // without brackets or quotes

    QString sqliteClause() const
    {
        QString clause = name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(name);
        clause += primaryKey ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE");
        return clause + QStringLiteral(" (") + columns.join(QLatin1String(", ")) + QLatin1Char(')');
    }
};

// [CONSTRAINT name] PRIMARY KEY (cols) | [CONSTRAINT name] UNIQUE (cols)
TableConstraint parseTableConstraint(Cursor &cursor)
{
    TableConstraint constraint;
    if (cursor.acceptWord("CONSTRAINT"))
        constraint.name = cursor.takeName(QStringLiteral("a constraint name")).text;
    if (cursor.acceptWord("PRIMARY")) {
        cursor.expectWord("KEY");
        constraint.primaryKey = true;
    } else if (!cursor.acceptWord("UNIQUE")) {
        cursor.unexpected(QStringLiteral("PRIMARY KEY or UNIQUE"));
    }
    cursor.expectSymbol('(');
    do {
        const Token &column = cursor.takeName(QStringLiteral("a column name"));
        constraint.columns << column.text;
        constraint.columnNames << column.name();
    } while (cursor.acceptSymbol(','));
    cursor.expectSymbol(')');
    return constraint;
}

bool startsTableConstraint(const Cursor &cursor)
{
    // UNIQUE counts only when "(" follows, so a column named UNIQUE followed by its type still
    // parses as a column.
    return cursor.peekWord("CONSTRAINT") || cursor.peekWord("PRIMARY") ||
           (cursor.peekWord("UNIQUE") && cursor.peek(1) && cursor.peek(1)->isSymbol('('));
}

// A column clause as ADD COLUMN and ALTER COLUMN give it: the synchroniser writes a counter as
// "x COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (x)", so that key clause may follow a counter.
Column parseSingleColumn(Cursor &cursor)
{
    const Column column = parseColumn(cursor);
    if (cursor.acceptSymbol(',')) {
        const TableConstraint key = parseTableConstraint(cursor);
        // The key must be a PRIMARY KEY on exactly this column, compared without case; anything
        // else after the comma is an error.
        if (!column.isCounter() || !key.primaryKey || key.columnNames.size() != 1 ||
            key.columnNames.first().compare(column.name.name(), Qt::CaseInsensitive) != 0)
            cursor.error(
                QStringLiteral("Only a COUNTER column may carry a primary key constraint on itself"));
    }
    cursor.expectEnd();
    return column;
}

// A plain Translation holding only the SQL; its other members keep their defaults.
Translation statement(const QString &sql)
{
    Translation translation;
    translation.sql = sql;
    return translation;
}

// Parses the whole column and constraint list first, then checks the counter and key rules, then
// writes the SQLite statement. Example: "CREATE TABLE t (ID COUNTER, CONSTRAINT PK PRIMARY KEY
// (ID))" gives "CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT)".
Translation createTable(Cursor &cursor)
{
    const Token table = cursor.takeName(QStringLiteral("a table name"));
    cursor.expectSymbol('(');
    std::vector<Column> columns;
    std::vector<TableConstraint> constraints;
    do {
        if (startsTableConstraint(cursor))
            constraints.push_back(parseTableConstraint(cursor));
        else
            columns.push_back(parseColumn(cursor));
    } while (cursor.acceptSymbol(','));
    cursor.expectSymbol(')');
    cursor.expectEnd();

    // Finds the one COUNTER column and rejects a second.
    const Column *counter = nullptr;
    for (const Column &column : columns) {
        if (!column.isCounter())
            continue;
        if (counter)
            cursor.error(QStringLiteral("A table can have only one COUNTER column"));
        counter = &column;
    }
    const TableConstraint *primaryKey = nullptr;
    for (const TableConstraint &constraint : constraints) {
        if (!constraint.primaryKey)
            continue;
        if (primaryKey)
            cursor.error(QStringLiteral("A table can have only one primary key"));
        primaryKey = &constraint;
    }
    // The counter is SQLite's INTEGER PRIMARY KEY AUTOINCREMENT, so it must be the key.
    if (counter && primaryKey) {
        // The key must list the counter alone, compared without case against its unquoted name.
        if (primaryKey->columnNames.size() != 1 ||
            primaryKey->columnNames.first().compare(counter->name.name(), Qt::CaseInsensitive) != 0)
            cursor.error(QStringLiteral("The COUNTER column %1 must be the table's only primary key column")
                             .arg(counter->name.text));
    }

    QStringList clauses;
    for (const Column &column : columns)
        clauses << column.sqliteClause();
    // SQLite wants the table constraints after the columns.
    for (const TableConstraint &constraint : constraints)
        if (!(counter && constraint.primaryKey))
            clauses << constraint.sqliteClause();
    return statement(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table.text, clauses.join(QLatin1String(", "))));
}

// The index gets the SQLite name table.index (index ByDate on Orders becomes Orders.ByDate),
// quoted; the ON clause keeps the table name as written.
Translation createIndex(Cursor &cursor, bool unique)
{
    const Token index = cursor.takeName(QStringLiteral("an index name"));
    cursor.expectWord("ON");
    const Token table = cursor.takeName(QStringLiteral("a table name"));
    const QStringList columns = parseIndexColumns(cursor);
    cursor.expectEnd();
    return statement(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                         .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                              SqlIdentifier::quote(sqliteIndexName(table.name(), index.name())), table.text,
                              columns.join(QLatin1String(", "))));
}

// Any other word after CREATE returns a Translation with no SQL, which translate reports as a
// statement the program does not use.
Translation create(Cursor &cursor)
{
    if (cursor.acceptWord("TABLE"))
        return createTable(cursor);
    if (cursor.acceptWord("INDEX"))
        return createIndex(cursor, false);
    if (cursor.acceptWord("UNIQUE")) {
        cursor.expectWord("INDEX");
        return createIndex(cursor, true);
    }
    return {};
}

// DROP INDEX needs ON table because the SQLite index name is built from both; any other word after
// DROP returns a Translation with no SQL.
Translation drop(Cursor &cursor)
{
    if (cursor.acceptWord("TABLE")) {
        const Token table = cursor.takeName(QStringLiteral("a table name"));
        cursor.expectEnd();
        return statement(QStringLiteral("DROP TABLE ") + table.text);
    }
    if (cursor.acceptWord("INDEX")) {
        const Token index = cursor.takeName(QStringLiteral("an index name"));
        cursor.expectWord("ON");
        const Token table = cursor.takeName(QStringLiteral("a table name"));
        cursor.expectEnd();
        return statement(QStringLiteral("DROP INDEX ") +
                         SqlIdentifier::quote(sqliteIndexName(table.name(), index.name())));
    }
    return {};
}

// ADD COLUMN becomes SQLite's own ALTER TABLE ... ADD COLUMN. ALTER COLUMN yields no SQL: it
// returns the table, the unquoted column name and the new SQLite column clause as an AlterColumn
// translation for the caller to apply. The word COLUMN is optional in both.
Translation alterTable(Cursor &cursor)
{
    const Token table = cursor.takeName(QStringLiteral("a table name"));
    if (cursor.acceptWord("ADD")) {
        if (cursor.peekWord("CONSTRAINT") || cursor.peekWord("PRIMARY"))
            cursor.error(QStringLiteral("Adding a constraint to an existing table is not supported"));
        cursor.acceptWord("COLUMN");
        const Column column = parseSingleColumn(cursor);
        if (column.isCounter())
            cursor.error(QStringLiteral("A COUNTER column cannot be added to an existing table"));
        return statement(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.text, column.sqliteClause()));
    }
    if (cursor.acceptWord("ALTER")) {
        cursor.acceptWord("COLUMN");
        const Column column = parseSingleColumn(cursor);
        Translation translation;
        translation.kind = Translation::Kind::AlterColumn;
        translation.table = table.name();
        translation.columnName = column.name.name();
        translation.columnDefinition = column.sqliteClause();
        return translation;
    }
    if (cursor.peekWord("DROP"))
        cursor.error(QStringLiteral("Dropping a column or constraint is not supported"));
    // unexpected never returns, so no return statement follows.
    cursor.unexpected(QStringLiteral("ADD or ALTER"));
}

// ALTER DATABASE PASSWORD new old, each password in brackets or the word NULL (no password).
// The brackets are not escaped, so the text cannot tell every password apart: the new password
// ends at the first "]" that is followed by blanks and then "[" or a final NULL; the old one runs
// to the last "]". A new password containing such a sequence, or the literal password NULL
// written without brackets, cannot be given this way. Messages never repeat the statement, as it
// holds passwords.
Translation passwordChange(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*ALTER\\s+DATABASE\\s+PASSWORD\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareNull(QStringLiteral("^NULL(?=\\s|$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The lookahead leaves the next "[" or the final NULL in rest. Example: rest "[ab] [cd]"
    // matches "] " at index 3, so new is "ab" and rest becomes "[cd]", giving old "cd".
    static const QRegularExpression afterNew(QStringLiteral("\\]\\s+(?=\\[|NULL\\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString form = QStringLiteral("Expected ALTER DATABASE PASSWORD [new] [old]");

    const QRegularExpressionMatch headMatch = head.match(sql);
    if (!headMatch.hasMatch())
        fail(form);
    QString rest = sql.mid(headMatch.capturedEnd()).trimmed();

    Translation translation;
    translation.kind = Translation::Kind::ChangePassword;
    const QRegularExpressionMatch newNull = bareNull.match(rest);
    if (newNull.hasMatch()) {
        rest = rest.mid(newNull.capturedEnd()).trimmed();
    } else {
        if (!rest.startsWith(QLatin1Char('[')))
            fail(form);
        // The search starts at 1, past the opening "[", so a "]" right after it ends an empty new
        // password.
        const QRegularExpressionMatch split = afterNew.match(rest, 1);
        if (!split.hasMatch())
            fail(form);
        translation.newPassword = rest.mid(1, split.capturedStart() - 1);
        rest = rest.mid(split.capturedEnd());
    }
    // A final NULL returns with no old password set.
    if (rest.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return translation;
    // Needs at least "[]"; "[]" gives an empty old password.
    if (rest.size() < 2 || !rest.startsWith(QLatin1Char('[')) || !rest.endsWith(QLatin1Char(']')))
        fail(form);
    translation.oldPassword = rest.mid(1, rest.size() - 2);
    return translation;
}

bool isAlterDatabase(const QString &sql)
{
    // Any ALTER DATABASE statement goes to passwordChange, so other ALTER DATABASE forms fail with
    // its expected-form message.
    static const QRegularExpression pattern(QStringLiteral("^\\s*ALTER\\s+DATABASE\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

} // namespace

Translation translate(const QString &jetSql)
{
    // SQLite stops reading at a NUL: the text after it would silently be dropped. The message does
    // not repeat the text, which may hold passwords.
    if (jetSql.contains(QChar(0)))
        fail(QStringLiteral("The statement contains a NUL character, which is not allowed"));
    // Passwords may hold quotes, '#' or ';': this form is never tokenised.
    if (isAlterDatabase(jetSql))
        return passwordChange(jetSql);

    std::vector<Token> tokens = tokenize(jetSql);
    // One trailing ';' is harmless; anything after it would be a second statement.
    while (!tokens.empty() && tokens.back().kind == Token::Kind::Space)
        tokens.pop_back();
    if (!tokens.empty() && tokens.back().isSymbol(';'))
        tokens.pop_back();
    for (const Token &token : tokens)
        if (token.isSymbol(';'))
            fail(QStringLiteral("The text %1 holds more than one statement").arg(quoted(jetSql)));

    Cursor cursor(tokens, jetSql);
    // A text of only blanks, or of a lone ";", ends here.
    if (cursor.atEnd())
        fail(QStringLiteral("The statement is empty"));

    Translation translation;
    if (cursor.peekWord("SELECT") || cursor.peekWord("INSERT") || cursor.peekWord("UPDATE") ||
        cursor.peekWord("DELETE")) {
        // Data statements are not parsed further: only date literals change; trimmed() drops
        // leading blanks, trailing ones were already popped.
        translation = statement(render(tokens).trimmed());
    } else if (cursor.acceptWord("CREATE")) {
        translation = create(cursor);
    } else if (cursor.acceptWord("DROP")) {
        translation = drop(cursor);
    } else if (cursor.acceptWord("ALTER") && cursor.acceptWord("TABLE")) {
        translation = alterTable(cursor);
    }
    // create, drop and the unmatched case all leave sql empty, which lands here.
    if (translation.kind == Translation::Kind::Statement && translation.sql.isEmpty())
        fail(QStringLiteral("The statement %1 is not one this program uses").arg(quoted(jetSql)));
    return translation;
}

QString withIndexHint(const QString &sqliteSql, const QString &table, const QString &jetIndexName)
{
    // Words that end a table reference instead of naming its alias.
    static const QStringList notAlias = {
        QStringLiteral("WHERE"),  QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),     QStringLiteral("INNER"),
        QStringLiteral("OUTER"),  QStringLiteral("CROSS"),   QStringLiteral("NATURAL"),   QStringLiteral("JOIN"),
        QStringLiteral("ON"),     QStringLiteral("USING"),   QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("UNION"),  QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("LIMIT"),
        QStringLiteral("HAVING"), QStringLiteral("INDEXED"), QStringLiteral("NOT"),       QStringLiteral("AS")};
    const std::vector<Token> tokens = tokenize(sqliteSql);
    const auto nextWord = [&](std::size_t k) {
        while (k < tokens.size() && tokens[k].kind == Token::Kind::Space)
            ++k;
        return k;
    };
    const QString hint = QStringLiteral(" INDEXED BY ") + SqlIdentifier::quote(sqliteIndexName(table, jetIndexName));
    QString out;
    std::size_t k = 0;
    while (k < tokens.size()) {
        const Token &token = tokens[k];
        out += token.text;
        ++k;
        if (!token.isWord("FROM") && !token.isWord("JOIN"))
            continue;
        const std::size_t at = nextWord(k);
        if (at >= tokens.size() || !tokens[at].isName() || tokens[at].name().compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const std::size_t after = nextWord(at + 1);
        if (after < tokens.size() && tokens[after].isSymbol('.'))
            continue; // a schema name, not the table
        std::size_t last = at; // the last token of the table reference
        std::size_t alias = after;
        if (alias < tokens.size() && tokens[alias].isWord("AS"))
            alias = nextWord(alias + 1);
        // A word from notAlias ends the reference, so in "FROM Orders WHERE" WHERE is not taken
        // for an alias and the hint goes right after Orders.
        if (alias < tokens.size() && tokens[alias].isName() &&
            !(tokens[alias].kind == Token::Kind::Word && notAlias.contains(tokens[alias].text, Qt::CaseInsensitive)))
            last = alias;
        const std::size_t following = nextWord(last + 1);
        // A reference that already carries INDEXED BY or NOT INDEXED is copied unchanged.
        if (following < tokens.size() && (tokens[following].isWord("INDEXED") || tokens[following].isWord("NOT")))
            continue;
        // Copies the blanks, the table name and any AS and alias before appending the hint, so the
        // statement text is otherwise unchanged.
        for (; k <= last; ++k)
            out += tokens[k].text;
        out += hint;
    }
    return out;
}

QString columnDefinition(const QString &jetColumnDefinition)
{
    // Same rules as the column part of ALTER TABLE: one column, optionally a counter with its own
    // primary key, nothing after it.
    Cursor cursor(tokenize(jetColumnDefinition), jetColumnDefinition);
    return parseSingleColumn(cursor).sqliteClause();
}

QString sqliteIndexName(const QString &table, const QString &jetIndexName)
{
    return table + QLatin1Char('.') + jetIndexName;
}

QString jetIndexName(const QString &table, const QString &sqliteIndexName)
{
    // The inverse of sqliteIndexName: the prefix is compared without case and must leave a
    // non-empty rest; otherwise the name comes back unchanged.
    const QString prefix = table + QLatin1Char('.');
    if (sqliteIndexName.size() > prefix.size() && sqliteIndexName.startsWith(prefix, Qt::CaseInsensitive))
        return sqliteIndexName.mid(prefix.size());
    return sqliteIndexName;
}

double dateLiteralValue(const QString &isoDate)
{
    // Unlike parseDayCount, an invalid text throws a Syntax DbError instead of returning nothing.
    const std::optional<double> days = parseDayCount(isoDate);
    if (!days)
        fail(QStringLiteral("\"%1\" is not a valid date").arg(isoDate));
    return *days;
}

int declaredTextSize(const QString &declaredType)
{
    const DeclaredType type = DeclaredType::parse(declaredType);
    // "varchar ( 20 )" gives 20; a bare "TEXT" gives 0 here, not the 255 a created column gets,
    // and every other type gives 0.
    return type.isOneOf({"TEXT", "VARCHAR"}) ? type.size : 0;
}

} // namespace JetDialect
