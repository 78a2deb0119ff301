#include "Csv.h"

#include "Datei.h"
#include "Datum.h"
#include "Fehler.h"

#include <QIODevice>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Csv {

namespace {

// Spreadsheets run a cell that begins with one of these as a formula, quoted or not, and the files go
// to the tax adviser: a leading ' keeps such a text a text. A control character in front (NUL, tab, carriage
// return and the like) is skipped by some of them, so it counts as one. Numbers are written apart and stay
// numbers.
QString alsText(QString text)
{
    if (!text.isEmpty()
        && (QStringView(u"=+-@").contains(text.front()) || text.front().category() == QChar::Other_Control))
        text.prepend(u'\'');
    return text;
}

QString inAnfuehrung(QString text) { return u"\""_s + text.replace(u"\""_s, u"\"\""_s) + u"\""_s; }

QString zitiert(const QString &text) { return inAnfuehrung(alsText(text)); }

// Text fields that are normally written bare are quoted as soon as they hold something that would split them.
QString feld(const QString &roh)
{
    const QString text = alsText(roh);
    for (const QChar c : text)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n')
            return inAnfuehrung(text);
    return text;
}

QString dezimal(double wert)
{
    QString text = QString::number(wert, 'f', 2);
    if (text == u"-0.00"_s)
        text = u"0.00"_s;
    return text.replace(u'.', u',');
}

QString dezimalOderLeer(double wert)
{
    return wert == 0 ? QString() : dezimal(wert);
}

// 07.03.2025 from a stored date or date-time; a text that is no date stays as it is.
QString tagDatum(const QString &iso)
{
    if (iso.isEmpty())
        return {};
    const std::optional<QDate> tag = Datum::tag(iso);
    if (!tag)
        return feld(iso);
    return u"%1.%2.%3"_s.arg(tag->day(), 2, 10, QChar(u'0')).arg(tag->month(), 2, 10, QChar(u'0')).arg(tag->year());
}

class Text
{
public:
    Text() { m_text += QChar(0xFEFF); }
    void zeile(const QStringList &felder)
    {
        m_text += felder.join(u';');
        m_text += u'\n';
    }
    void schreibe(QIODevice &ziel) const
    {
        const QByteArray bytes = m_text.toUtf8();
        if (!Datei::schreibeGanz(ziel, bytes))
            throw Fehler(u"Die CSV-Datei konnte nicht geschrieben werden: "_s + Datei::fehlerText(ziel));
    }

private:
    QString m_text;
};

} // namespace

void schreibeAusgaben(QIODevice &ziel, const QList<AusgabeInfo> &zeilen)
{
    Text csv;
    csv.zeile({u"Datum"_s, u"Typ"_s, u"Kategorie"_s, u"Beschreibung"_s, u"Baustelle"_s, u"Ausgelegt von"_s,
               u"Erstattet"_s, u"km"_s, u"Betrag"_s});
    for (const AusgabeInfo &z : zeilen) {
        const Ausgabe &a = z.ausgabe;
        csv.zeile({feld(a.datum), a.istFahrt() ? u"Fahrt"_s : u"Ausgabe"_s, zitiert(a.kategorie),
                   zitiert(a.beschreibung), zitiert(z.ba_name.value_or(QString())),
                   zitiert(z.m_name.value_or(QString())),
                   !a.mitarbeiter_id ? QString() : a.erstattet ? u"ja"_s : u"nein"_s, dezimalOderLeer(a.km),
                   dezimalOderLeer(a.betrag)});
    }
    csv.schreibe(ziel);
}

void schreibeRechnungsjournal(QIODevice &ziel, const QList<BerichtInfo> &zeilen)
{
    Text csv;
    csv.zeile({u"Datum"_s, u"Rechnungsnummer"_s, u"Typ"_s, u"Kunde"_s, u"Baustelle"_s, u"Betrag brutto"_s,
               u"Status"_s, u"Fällig am"_s, u"Bezahlt am"_s});
    for (const BerichtInfo &z : zeilen) {
        const Bericht &b = z.bericht;
        csv.zeile({tagDatum(b.datum), feld(b.nummer), b.typ == u"abschlag"_s ? u"Abschlagsrechnung"_s : u"Rechnung"_s,
                   zitiert(z.k_name.value_or(QString())), zitiert(z.ba_name), dezimal(b.betrag), feld(b.status),
                   // A progress invoice a final invoice settled was not paid: its time of settling is no payment date.
                   tagDatum(b.faellig), b.status == u"verrechnet"_s ? QString() : tagDatum(b.bezahlt_am)});
    }
    csv.schreibe(ziel);
}

void schreibeLagerliste(QIODevice &ziel, const QList<TeilMitBestand> &teile,
                        const QList<BaustellenBestand> &baustellen)
{
    Text csv;
    csv.zeile({u"Kürzel"_s, u"Name"_s, u"Kategorie"_s, u"Einheit"_s, u"Gesamtbestand"_s, u"Auf Baustellen"_s,
               u"Im Lager"_s, u"EK je Einheit"_s, u"VK je Einheit"_s});
    for (const TeilMitBestand &t : teile)
        csv.zeile({zitiert(t.teil.kuerzel), zitiert(t.teil.name), zitiert(kategorieLabel(t.teil.kategorie)),
                   zitiert(t.teil.einheit), QString::number(t.teil.bestand), QString::number(t.verbaut),
                   QString::number(t.verfuegbar()), dezimalOderLeer(t.teil.preis_ek),
                   dezimalOderLeer(t.teil.preis_vk)});
    csv.zeile({});
    csv.zeile({u"Baustelle"_s, u"Kürzel"_s, u"Name"_s, u"Menge"_s});
    for (const BaustellenBestand &b : baustellen)
        for (const BaustellenTeil &t : b.teile)
            csv.zeile({zitiert(b.baustelle), zitiert(t.teil.kuerzel), zitiert(t.teil.name),
                       QString::number(t.menge)});
    csv.schreibe(ziel);
}

} // namespace Csv
