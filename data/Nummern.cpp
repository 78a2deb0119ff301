#include "Nummern.h"

#include "Datei.h"
#include "Fehler.h"
#include "Plattform.h"
#include "Sicherungsfehler.h"
#include "Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Nummern {

namespace {

const QString schluesselAnfang = u"hoechste_nummer_"_s;
constexpr int ziffernHoechstens = 9;
// A file of some lines; anything longer is not one this program wrote, and its rest is not read.
constexpr qint64 dateiHoechstens = 64 * 1024;

QString schluessel(const QString &praefix) { return schluesselAnfang + praefix.chopped(1); }

// The value of decimal digits, none when they are no number of a series (above groesste).
std::optional<qint64> zahl(QStringView ziffern)
{
    if (ziffern.isEmpty())
        return std::nullopt;
    for (const QChar c : ziffern)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    while (ziffern.size() > 1 && ziffern.front() == u'0')
        ziffern = ziffern.mid(1);
    if (ziffern.size() > ziffernHoechstens)
        return std::nullopt;
    return ziffern.toLongLong();
}

// A number of a series ("RE-2026-004"): its prefix and the suffix's digits.
std::optional<std::pair<QString, QString>> form(const QString &nummer)
{
    static const QRegularExpression muster(uR"(^((?:RE|AN)-\d{4}-)(\d+)$)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = muster.match(nummer.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.captured(1).toUpper(), m.captured(2)};
}

// The series and the number in it; none for a text that is no number of a series.
std::optional<std::pair<QString, qint64>> serie(const QString &nummer)
{
    const auto f = form(nummer);
    if (!f)
        return std::nullopt;
    const std::optional<qint64> n = zahl(f->second);
    if (!n)
        return std::nullopt;
    return std::pair{f->first, *n};
}

// The series a settings key keeps ("RE-2026-"); none for a key of another kind.
std::optional<QString> serieDesSchluessels(const QString &key)
{
    if (!key.startsWith(schluesselAnfang))
        return std::nullopt;
    const auto f = form(key.mid(schluesselAnfang.size()) + u"-0"_s);
    return f ? std::optional(f->first) : std::nullopt;
}

qint64 gemerkt(const QSqlDatabase &db, const QString &praefix)
{
    const QString wert =
        Sql::wert(db, u"SELECT wert FROM einstellungen WHERE schluessel = ?"_s, {schluessel(praefix)}).toString();
    return zahl(wert.trimmed()).value_or(0);
}

void setze(const QSqlDatabase &db, const QString &praefix, qint64 n)
{
    Sql::ausfuehren(db, u"INSERT OR REPLACE INTO einstellungen (schluessel, wert) VALUES (?, ?)"_s,
                    {schluessel(praefix), QString::number(n)});
}

void hebe(QMap<QString, qint64> &h, const QString &praefix, qint64 n)
{
    qint64 &wert = h[praefix];
    wert = std::max(wert, n);
}

// "korvi_nummern" beside "korvi.db", "korvi_demo_nummern" beside "korvi_demo.db"; none for a database
// without a file.
QString dateiPfad(const QString &dbPfad)
{
    if (dbPfad.isEmpty() || dbPfad == u":memory:"_s)
        return {};
    const QFileInfo db(dbPfad);
    return QDir::toNativeSeparators(db.dir().filePath(db.completeBaseName() + u"_nummern"_s));
}

// One number per line, the highest of its series, as "RE-2026-005".
void schreibeDatei(const QString &pfad, const QMap<QString, qint64> &hoechste)
{
    QByteArray inhalt;
    for (auto it = hoechste.cbegin(); it != hoechste.cend(); ++it)
        inhalt += text(it.key(), it.value()).toUtf8() + '\n';
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || !Datei::schreibeGanz(datei, inhalt) || !Datei::fertig(datei))
        throw Fehler(u"Die Datei „%1“ konnte nicht geschrieben werden: %2"_s.arg(QFileInfo(pfad).fileName(),
                                                                                    Datei::fehlerText(datei)),
                     Fehlerursache::ausDatei(datei));
}

// The rows' numbers, by series: the highest of each, and the first too long for a number of a series. Read
// through the number index a series at a time, leaping from one prefix to the next, as a store of many years
// is gone through at every open.
struct Zeilen
{
    QMap<QString, qint64> hoechste;
    std::optional<std::pair<QString, QString>> zuGross; // table and number
};

Zeilen zeilen(const QSqlDatabase &db)
{
    Zeilen z;
    const QString ziffern = u" AND substr(nummer, 9) <> '' AND substr(nummer, 9) NOT GLOB '*[^0-9]*'"
                            u" AND length(ltrim(substr(nummer, 9), '0'))"_s;
    for (const QString &tabelle : {u"berichte"_s, u"angebote"_s}) {
        QString ab;
        for (;;) {
            const QVariant erste =
                Sql::wert(db, u"SELECT MIN(nummer) FROM "_s + tabelle + u" WHERE nummer >= ? AND nummer <> ''"_s, {ab});
            if (!erste.isValid() || erste.isNull())
                break;
            const QString praefix = erste.toString().left(8);
            ab = Sql::praefixEnde(praefix);
            const auto f = form(praefix + u'0');
            if (praefix.size() != 8 || !f)
                continue;
            const QString bereich = u" FROM "_s + tabelle + u" WHERE nummer >= ? AND nummer < ?"_s + ziffern;
            const QVariant n = Sql::wert(db, u"SELECT MAX(CAST(substr(nummer, 9) AS INTEGER))"_s + bereich + u" <= ?"_s,
                                         {praefix, ab, ziffernHoechstens});
            if (n.isValid() && !n.isNull())
                hebe(z.hoechste, f->first, n.toLongLong());
            if (z.zuGross)
                continue;
            const QVariant gross =
                Sql::wert(db, u"SELECT nummer"_s + bereich + u" > ? LIMIT 1"_s, {praefix, ab, ziffernHoechstens});
            if (gross.isValid() && !gross.isNull())
                z.zuGross = std::pair{tabelle, gross.toString()};
        }
    }
    return z;
}

// The highest number of the series in the table's rows, through the number index: only the series' rows are
// read. A suffix too long for a number of the series reads as the largest integer and is left out.
qint64 imBereich(const QSqlDatabase &db, const QString &tabelle, const QString &praefix)
{
    return Sql::wert(db,
                     u"SELECT COALESCE(MAX(n), 0) FROM (SELECT CAST(SUBSTR(nummer, ?) AS INTEGER) AS n FROM "_s
                         + tabelle + u" WHERE nummer >= ? AND nummer < ?) WHERE n <= ?"_s,
                     {praefix.size() + 1, praefix, Sql::praefixEnde(praefix), groesste})
        .toLongLong();
}

// What the settings table keeps, series by series.
QMap<QString, qint64> gemerkte(const QSqlDatabase &db)
{
    QMap<QString, qint64> h;
    Sql::Leser l(db, u"SELECT schluessel, wert FROM einstellungen WHERE schluessel >= ? AND schluessel < ?"_s,
                 {schluesselAnfang, Sql::praefixEnde(schluesselAnfang)});
    while (l.next()) {
        const std::optional<QString> praefix = serieDesSchluessels(l.wert(0).toString());
        const std::optional<qint64> n = zahl(l.wert(1).toString().trimmed());
        if (praefix && n)
            hebe(h, *praefix, *n);
    }
    return h;
}

} // namespace

QString text(const QString &praefix, qint64 nummer)
{
    return praefix + QString::number(nummer).rightJustified(3, u'0');
}

std::optional<QMap<QString, qint64>> ausDatei(const QString &dbPfad)
{
    QFile datei(dateiPfad(dbPfad));
    if (datei.fileName().isEmpty() || !datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    QMap<QString, qint64> h;
    // A line that is no number of a series, or one this program never issues, is nobody's record.
    for (const QByteArray &zeile : datei.read(dateiHoechstens).split('\n'))
        if (const auto s = serie(QString::fromUtf8(zeile)))
            hebe(h, s->first, s->second);
    return h;
}

QString naechste(const QSqlDatabase &db, const QString &tabelle, const QString &praefix)
{
    const qint64 gespeichert = imBereich(db, tabelle, praefix);
    const qint64 inDatei = ausDatei(db.databaseName()).value_or(QMap<QString, qint64>()).value(praefix, 0);
    const qint64 hoechste = std::max({gespeichert, gemerkt(db, praefix), inDatei});
    if (hoechste >= groesste)
        throw Fehler(u"Die Nummern der Reihe „%1“ sind aufgebraucht: Mehr als %2 Nummern vergibt dieses Programm in "
                     u"einem Jahr nicht."_s.arg(praefix.chopped(1)).arg(groesste));
    return text(praefix, hoechste + 1);
}

void merke(const QSqlDatabase &db, const QString &nummer)
{
    const auto s = serie(nummer);
    if (!s)
        return;
    if (s->second > gemerkt(db, s->first))
        setze(db, s->first, s->second);
    const QString pfad = dateiPfad(db.databaseName());
    if (pfad.isEmpty())
        return;
    QMap<QString, qint64> datei = ausDatei(db.databaseName()).value_or(QMap<QString, qint64>());
    if (s->second > datei.value(s->first, 0)) {
        datei[s->first] = s->second;
        schreibeDatei(pfad, datei);
    }
}

void gibZurueck(const QSqlDatabase &db, const QString &nummer)
{
    const auto s = serie(nummer);
    if (!s || s->second < 1)
        return;
    if (s->second == gemerkt(db, s->first))
        setze(db, s->first, s->second - 1);
    std::optional<QMap<QString, qint64>> datei = ausDatei(db.databaseName());
    if (datei && datei->value(s->first) == s->second) {
        (*datei)[s->first] = s->second - 1;
        try {
            schreibeDatei(dateiPfad(db.databaseName()), *datei);
        } catch (const Fehler &) {
            // The file then keeps the number as issued: one number left out harms nobody, one given twice does.
        }
    }
}

QMap<QString, qint64> hoechste(const QSqlDatabase &db)
{
    QMap<QString, qint64> h = zeilen(db).hoechste;
    const QMap<QString, qint64> g = gemerkte(db);
    for (auto it = g.cbegin(); it != g.cend(); ++it)
        hebe(h, it.key(), it.value());
    return h;
}

void uebernimm(const QSqlDatabase &db, const QMap<QString, qint64> &hoechste)
{
    for (auto it = hoechste.cbegin(); it != hoechste.cend(); ++it)
        if (it.value() <= groesste && it.value() > gemerkt(db, it.key()))
            setze(db, it.key(), it.value());
}

void gleicheAb(const QSqlDatabase &db)
{
    const QString pfad = dateiPfad(db.databaseName());
    if (pfad.isEmpty())
        return;
    // Neither a database that takes no write (read-only, held by another program) nor a file that cannot be
    // written stops the open: naechste() reads both, and the next number issued writes them again.
    try {
        const QMap<QString, qint64> datei = ausDatei(db.databaseName()).value_or(QMap<QString, qint64>());
        uebernimm(db, datei);
        // The settings table keeps every number issued since it keeps them; of the rows only the year's series
        // are read, the ones a number is taken from, so that an open never goes through a store of many years.
        QMap<QString, qint64> beide = datei;
        const QMap<QString, qint64> inDb = gemerkte(db);
        for (auto it = inDb.cbegin(); it != inDb.cend(); ++it)
            hebe(beide, it.key(), it.value());
        const int jahr = Plattform::jetzt().date().year();
        for (const auto &[tabelle, art] : {std::pair{u"berichte"_s, u"RE"_s}, std::pair{u"angebote"_s, u"AN"_s}}) {
            const QString praefix = u"%1-%2-"_s.arg(art).arg(jahr);
            if (const qint64 n = imBereich(db, tabelle, praefix); n > 0)
                hebe(beide, praefix, n);
        }
        if (beide != datei)
            schreibeDatei(pfad, beide);
    } catch (const Fehler &) {
    }
}

QMap<QString, qint64> pruefeSicherung(const QSqlDatabase &db)
{
    std::optional<QString> grund;
    QMap<QString, qint64> h;
    try {
        const Zeilen z = zeilen(db);
        if (z.zuGross)
            grund = u"In „korvi.db“ steht die %1 „%2“, die dieses Programm nie vergibt."_s.arg(
                z.zuGross->first == u"berichte"_s ? u"Rechnungsnummer"_s : u"Angebotsnummer"_s,
                kurzerName(z.zuGross->second));
        h = z.hoechste;
        Sql::Leser l(db, u"SELECT schluessel, wert FROM einstellungen WHERE schluessel >= ? AND schluessel < ?"_s,
                     {schluesselAnfang, Sql::praefixEnde(schluesselAnfang)});
        while (!grund && l.next()) {
            const std::optional<QString> praefix = serieDesSchluessels(l.wert(0).toString());
            if (!praefix)
                continue;
            const QString wert = l.wert(1).toString();
            const std::optional<qint64> n = zahl(wert.trimmed());
            if (!n)
                grund = u"In „korvi.db“ steht als höchste vergebene Nummer der Reihe „%1“ der Wert „%2“, den dieses "
                        u"Programm nie vergibt."_s.arg(praefix->chopped(1), kurzerName(wert));
            else
                hebe(h, *praefix, *n);
        }
    } catch (const Fehler &f) {
        keineGueltigeSicherung(u"„korvi.db“ ist nicht lesbar (%1)."_s.arg(f.text()));
    }
    if (grund)
        keineGueltigeSicherung(*grund);
    return h;
}

QString hinweis(const QMap<QString, qint64> &archiv, const std::optional<QMap<QString, qint64>> &bekannt,
                const QString &naechsteRechnung)
{
    // An archive without numbers is of a firm that had not issued any then; one with numbers, of a firm that
    // may well have issued more since.
    if (!bekannt && archiv.isEmpty())
        return {};
    if (!bekannt)
        return u"Nummern, die nach dieser Sicherung vergeben wurden, kennt Varlonde hier nicht; die nächste Rechnung "
               u"erhält %1."_s.arg(naechsteRechnung);
    QStringList spaeter;
    for (auto it = bekannt->cbegin(); it != bekannt->cend(); ++it)
        if (it.value() > archiv.value(it.key(), 0))
            spaeter << text(it.key(), it.value());
    if (spaeter.isEmpty())
        return {};
    return u"Nach dieser Sicherung wurden noch Nummern vergeben (bis %1); die nächste Rechnung erhält %2."_s.arg(
        spaeter.join(u", "_s), naechsteRechnung);
}

} // namespace Nummern
