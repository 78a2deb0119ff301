/*
 * Splits a CREATE statement into words the way SQLite's tokenizer cuts it, then reads from those
 * words what kind of schema object the statement makes and its name. woerterVon drops whitespace
 * and comments and keeps quoted names and literals whole. It upper-cases only the words found in
 * the fixed keyword set, so statements that differ only in spacing, comments or keyword case give
 * equal word lists. deute walks the words past CREATE, TEMP, the kind, IF NOT EXISTS and a schema
 * prefix to the name. objekte feeds each schema row that has a statement to deute, in rowid order.
 */
#include "SchemaAbgleich.h"

#include "Sql.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace SchemaAbgleich {

namespace {

// The engine's whitespace; anything else it takes for part of a word or a sign of its own.
bool istLeer(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

bool istWortAnfang(char16_t c)
{
    // Every UTF-16 unit of 0x80 or more begins a word, so a name with umlauts stays one word.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}

// Digits and '$' may continue a word but not begin it; a leading digit takes the number branch
// instead.
bool istWortZeichen(char16_t c) { return istWortAnfang(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// The keywords the program's own statements use, in whatever case a statement writes them. Names keep their
// case: the store reads columns by their exact names.
const QSet<QString> &schluesselwoerter()
{
    // Stored in upper case because the lookup is made after gross(); built once on first use.
    static const QSet<QString> woerter = {
        u"CREATE"_s, u"TEMP"_s,   u"TEMPORARY"_s, u"UNIQUE"_s,   u"INDEX"_s,    u"TABLE"_s,         u"VIRTUAL"_s,
        u"TRIGGER"_s, u"VIEW"_s,  u"IF"_s,        u"NOT"_s,      u"EXISTS"_s,   u"ON"_s,            u"PRIMARY"_s,
        u"KEY"_s,    u"NULL"_s,   u"DEFAULT"_s,   u"COLLATE"_s,  u"NOCASE"_s,   u"AUTOINCREMENT"_s, u"REFERENCES"_s,
        u"DELETE"_s, u"UPDATE"_s, u"CASCADE"_s,   u"SET"_s,      u"INTEGER"_s,  u"TEXT"_s,          u"REAL"_s,
    };
    return woerter;
}

QString gross(const QString &wort)
{
    // Only ASCII a–z change, since every keyword is ASCII; "Create" becomes "CREATE" and "größe"
    // keeps its ß.
    QString g = wort;
    for (QChar &c : g)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return g;
}

// The statement's words as SQLite's tokenizer cuts them, comments and spacing dropped.
QStringList woerterVon(const QString &sql)
{
    QStringList woerter;
    const qsizetype n = sql.size();
    // Past the end this gives '\0', which matches none of the tested signs, so lookaheads such as
    // zeichen(i + 1) need no bounds check of their own.
    const auto zeichen = [&sql, n](qsizetype i) -> char16_t { return i < n ? sql[i].unicode() : u'\0'; };
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = zeichen(i);
        if (istLeer(c)) {
            ++i;
        } else if (c == u'-' && zeichen(i + 1) == u'-') {
            // Stops at the newline, which the next pass skips as whitespace; a line comment
            // without one ends the text.
            while (i < n && zeichen(i) != u'\n')
                ++i;
        } else if (c == u'/' && zeichen(i + 1) == u'*') {
            i += 2;
            while (i < n && !(zeichen(i) == u'*' && zeichen(i + 1) == u'/'))
                ++i;
            // An unclosed block comment ends the text: qMin keeps i from passing n.
            i = qMin(n, i + 2);
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // Quoted as it stands; a doubled quote is one inside it.
            const char16_t zu = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (zeichen(j) == zu) {
                    // A bracket has no doubled form, so ']' always closes it; for 'it''s' the pair
                    // '' is stepped over and the last quote closes.
                    if (zu != u']' && zeichen(j + 1) == zu) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end of the text.
            j = qMin(n, j + 1);
            // The word keeps its quotes, so "t" and t are different words; only the name is
            // unquoted, in deute.
            woerter << sql.mid(i, j - i);
            i = j;
        } else if (istWortAnfang(c)) {
            qsizetype j = i + 1;
            while (j < n && istWortZeichen(zeichen(j)))
                ++j;
            const QString wort = sql.mid(i, j - i);
            const QString g = gross(wort);
            // "create Table t" gives CREATE, TABLE, t: the keywords in upper case, everything else
            // exactly as written.
            woerter << (schluesselwoerter().contains(g) ? g : wort);
            i = j;
        } else if ((c >= u'0' && c <= u'9') || (c == u'.' && zeichen(i + 1) >= u'0' && zeichen(i + 1) <= u'9')) {
            qsizetype j = i + 1;
            while (j < n) {
                const char16_t d = zeichen(j);
                // A sign continues a number only right after an exponent letter: "1e+5" is one
                // word, "1+5" three.
                const bool exponent = (d == u'+' || d == u'-') && (zeichen(j - 1) == u'e' || zeichen(j - 1) == u'E');
                if (!istWortZeichen(d) && d != u'.' && !exponent)
                    break;
                ++j;
            }
            woerter << sql.mid(i, j - i);
            i = j;
        } else {
            // Signs of two characters are one word to the engine.
            static const QStringList paare = {u"||"_s, u"<="_s, u">="_s, u"=="_s, u"!="_s, u"<>"_s, u"<<"_s, u">>"_s,
                                              u"->"_s};
            const QString paar = sql.mid(i, 2);
            // "->>" is three characters, the other pairs two, any other sign one; at the last
            // character mid() yields one character, which is no pair.
            const qsizetype laenge = paare.contains(paar) ? (paar == u"->"_s && zeichen(i + 2) == u'>' ? 3 : 2) : 1;
            woerter << sql.mid(i, laenge);
            i += laenge;
        }
    }
    return woerter;
}

QString ohneAnfuehrung(const QString &wort)
{
    // A single character cannot be enclosed in quotes.
    if (wort.size() < 2)
        return wort;
    const QChar auf = wort.front();
    if (auf == u'[')
        return wort.mid(1, wort.size() - 2);
    if (auf == u'"' || auf == u'\'' || auf == u'`') {
        QString innen = wort.mid(1, wort.size() - 2);
        // A doubled quote inside becomes one: "a""b" gives a"b.
        return innen.replace(QString(2, auf), QString(auf));
    }
    return wort;
}

} // namespace

// With no CREATE or an unknown kind the result keeps the kind Unbekannt and the schema table's
// name; w.value() gives a null string past the end, equal to no keyword.
Objekt deute(const QString &sql, const QString &nameImSchema)
{
    Objekt o;
    o.woerter = woerterVon(sql);
    o.name = nameImSchema;
    const QStringList &w = o.woerter;
    qsizetype i = 0;
    if (w.value(i) != u"CREATE"_s)
        return o;
    ++i;
    if (w.value(i) == u"TEMP"_s || w.value(i) == u"TEMPORARY"_s)
        ++i;
    const QString art = w.value(i);
    if (art == u"TABLE"_s) {
        o.art = Art::Tabelle;
    } else if (art == u"VIRTUAL"_s && w.value(i + 1) == u"TABLE"_s) {
        o.art = Art::VirtuelleTabelle;
        ++i;
    } else if (art == u"INDEX"_s || (art == u"UNIQUE"_s && w.value(i + 1) == u"INDEX"_s)) {
        o.art = Art::Index;
        // Adds one only for UNIQUE, so i stands on INDEX as it does for the other kinds.
        i += art == u"UNIQUE"_s;
    } else if (art == u"TRIGGER"_s) {
        o.art = Art::Trigger;
    } else if (art == u"VIEW"_s) {
        o.art = Art::Sicht;
    } else {
        return o;
    }
    ++i;
    if (w.value(i) == u"IF"_s && w.value(i + 1) == u"NOT"_s && w.value(i + 2) == u"EXISTS"_s)
        i += 3;
    // For "CREATE TABLE main.t (" the words are CREATE TABLE main . t (, so i moves from main over
    // the dot to t.
    if (w.value(i + 1) == u"."_s)
        i += 2;
    // A statement that ends before its name keeps the schema table's name.
    if (i < w.size())
        o.name = ohneAnfuehrung(w[i]);
    return o;
}

QList<Objekt> objekte(const QSqlDatabase &db)
{
    QList<Objekt> liste;
    // rowid order is the order in which the rows were written to the schema table.
    Sql::Leser l(db, u"SELECT name, sql FROM sqlite_master ORDER BY rowid"_s);
    while (l.next()) {
        const QString sql = l.wert(1).toString();
        // The engine reads a row without a statement as an index that a table's constraint made, and refuses
        // the whole file when there is no such index.
        if (sql.isEmpty())
            continue;
        liste << deute(sql, l.wert(0).toString());
    }
    return liste;
}

} // namespace SchemaAbgleich
