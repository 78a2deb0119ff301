#include "Teil.h"

#include "Fehler.h"
#include "Sql.h"
#include "Werte.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <QVarLengthArray>
#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

enum { Id, Kuerzel, Name, KategorieName, Beschreibung, Bestand, BildDatei, CreatedAt, Verbrauch, Einheit, PreisEk,
       PreisVk, Mindestbestand, Verbaut };

const QStringList &kategorieSchluessel()
{
    static const QStringList schluessel = [] {
        QStringList s;
        for (const Kategorie &k : kategorien())
            s << k.schluessel;
        return s;
    }();
    return schluessel;
}

QString kategorieVon(const Werte::NachName &q) { return q.pflichtText(KategorieName); }
QString kategorieVon(const Sql::NachStelle &q) { return q.pflichtText(KategorieName, kategorieSchluessel()); }

template <typename Q>
Teil baue(const Q &q)
{
    Teil t;
    t.id = q.id(Id);
    t.kuerzel = q.pflichtText(Kuerzel);
    t.name = q.pflichtText(Name);
    t.kategorie = kategorieVon(q);
    t.beschreibung = q.text(Beschreibung);
    t.bestand = q.ganz(Bestand);
    t.bild_datei = q.optText(BildDatei);
    t.created_at = q.text(CreatedAt);
    t.verbrauch = q.flag(Verbrauch);
    t.einheit = q.text(Einheit, u"Stk."_s);
    t.preis_ek = q.zahl(PreisEk);
    t.preis_vk = q.zahl(PreisVk);
    t.mindestbestand = q.ganz(Mindestbestand);
    return t;
}

} // namespace

const QStringList &Teil::spalten()
{
    static const QStringList namen = {u"id"_s,         u"kuerzel"_s,  u"name"_s,    u"kategorie"_s, u"beschreibung"_s,
                                      u"bestand"_s,    u"bild_datei"_s, u"created_at"_s, u"verbrauch"_s,
                                      u"einheit"_s,    u"preis_ek"_s, u"preis_vk"_s, u"mindestbestand"_s};
    return namen;
}

Teil Teil::fromMap(const Zeile &m)
{
    return baue(Werte::NachName(m, spalten()));
}

Teil Teil::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return baue(Sql::NachStelle(l, s));
}

const QStringList &TeilMitBestand::spalten()
{
    static const QStringList namen = Teil::spalten() + QStringList{u"verbaut"_s};
    return namen;
}

TeilMitBestand TeilMitBestand::lies(const Sql::Leser &l, const Sql::Stellen &s)
{
    return {Teil::lies(l, s), Sql::NachStelle(l, s).summe(Verbaut)};
}

QVariantMap Teil::toMap() const
{
    return {
        {u"id"_s, Werte::opt(id)},
        {u"kuerzel"_s, kuerzel},
        {u"name"_s, name},
        {u"kategorie"_s, kategorie},
        {u"beschreibung"_s, beschreibung},
        {u"bestand"_s, bestand},
        {u"bild_datei"_s, Werte::opt(bild_datei)},
        {u"created_at"_s, created_at},
        {u"verbrauch"_s, verbrauch ? 1 : 0},
        {u"einheit"_s, einheit},
        {u"preis_ek"_s, preis_ek},
        {u"preis_vk"_s, preis_vk},
        {u"mindestbestand"_s, mindestbestand},
    };
}

const QList<Kategorie> &kategorien()
{
    static const QList<Kategorie> liste = {
        {u"rahmen"_s, u"Rahmen"_s},
        {u"boeden"_s, u"Böden & Beläge"_s},
        {u"gelaender"_s, u"Geländer & Bordbretter"_s},
        {u"diagonalen"_s, u"Diagonalen & Riegel"_s},
        {u"spindeln"_s, u"Fußspindeln & Fußplatten"_s},
        {u"verankerung"_s, u"Verankerung"_s},
        {u"konsolen"_s, u"Konsolen & Träger"_s},
        {u"rohre"_s, u"Rohre & Kupplungen"_s},
        {u"bretter"_s, u"Bretter & Bohlen"_s},
        {u"leitern"_s, u"Leitern & Aufstiege"_s},
        {u"putze"_s, u"Putze & Gipse"_s},
        {u"farben"_s, u"Farben & Grundierungen"_s},
        {u"trockenbau"_s, u"Trockenbau"_s},
        {u"kleinmaterial"_s, u"Kleinmaterial"_s},
        {u"werkzeug"_s, u"Werkzeug"_s},
        {u"sonstiges"_s, u"Sonstiges"_s},
    };
    return liste;
}

QString kategorieLabel(const QString &schluessel)
{
    for (const Kategorie &k : kategorien())
        if (k.schluessel == schluessel)
            return k.label;
    return kategorien().last().label;
}

int kategorieRang(const QString &schluessel)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kategorien().size(); ++i)
            h.insert(kategorien().at(i).schluessel, i);
        return h;
    }();
    return index.value(schluessel, 99);
}

namespace {

bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }

// A code upper-cased and split into its runs once, so sorting does not split it again per comparison.
struct KuerzelTeile
{
    struct Token
    {
        qsizetype anfang;
        qsizetype laenge;
        bool ziffern;
    };
    QString gross;
    QVarLengthArray<Token, 4> tokens;

    explicit KuerzelTeile(const QString &code) : gross(code.toUpper())
    {
        const qsizetype n = gross.size();
        qsizetype i = 0;
        while (i < n) {
            const bool ziffern = istZiffer(gross.at(i));
            qsizetype j = i + 1;
            while (j < n && istZiffer(gross.at(j)) == ziffern)
                ++j;
            // Blanks around a run do not count.
            qsizetype a = i;
            qsizetype e = j;
            while (a < e && gross.at(a).isSpace())
                ++a;
            while (e > a && gross.at(e - 1).isSpace())
                --e;
            tokens.append({a, e - a, ziffern});
            i = j;
        }
    }

    QStringView text(qsizetype k) const { return QStringView(gross).mid(tokens[k].anfang, tokens[k].laenge); }
};

// Digit runs of any length by value: without leading zeros the longer run is the larger number.
int vergleicheZahlen(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int vorzeichen(int v) { return (v > 0) - (v < 0); }

int vergleiche(const KuerzelTeile &a, const KuerzelTeile &b)
{
    const qsizetype n = std::min(a.tokens.size(), b.tokens.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView x = a.text(i);
        const QStringView y = b.text(i);
        const int c = a.tokens[i].ziffern && b.tokens[i].ziffern ? vergleicheZahlen(x, y) : x.compare(y);
        if (c != 0)
            return vorzeichen(c);
    }
    if (a.tokens.size() != b.tokens.size())
        return a.tokens.size() < b.tokens.size() ? -1 : 1;
    return 0;
}

} // namespace

int vergleichKuerzel(const QString &a, const QString &b)
{
    return vergleiche(KuerzelTeile(a), KuerzelTeile(b));
}

int vergleichTeile(const Teil &a, const Teil &b)
{
    const int ra = kategorieRang(a.kategorie);
    const int rb = kategorieRang(b.kategorie);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    return vergleichKuerzel(a.kuerzel, b.kuerzel);
}

namespace {

// A code as units that compare, one by one and the shorter first, as vergleiche() compares the codes, so a
// long list is sorted without splitting and comparing runs again and again. Text runs are their characters
// (shifted past 0, which ends a run); digit runs their length without leading zeros, then the digits. Two
// codes that start alike have runs of the same kind at each position; a code starting with digits against
// one starting otherwise is settled by the first characters, which the leading unit stands for.
// The same for a code of ASCII characters only, the usual case, in one pass without a copy of it.
bool schluesselAscii(const QString &code, std::vector<char32_t> &ziel)
{
    const char16_t *z = reinterpret_cast<const char16_t *>(code.constData());
    const qsizetype n = code.size();
    if (std::any_of(z, z + n, [](char16_t c) { return c >= 0x80; }))
        return false;
    const auto ziffer = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto leer = [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); };
    const auto gross = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; };
    qsizetype i = 0;
    while (i < n) {
        const bool ziffern = ziffer(z[i]);
        qsizetype j = i + 1;
        while (j < n && ziffer(z[j]) == ziffern)
            ++j;
        qsizetype a = i;
        qsizetype e = j;
        if (ziffern) {
            if (i == 0)
                ziel.push_back(char32_t(u'0') + 2);
            while (e - a > 1 && z[a] == u'0')
                ++a;
            ziel.push_back(char32_t(e - a));
            for (qsizetype k = a; k < e; ++k)
                ziel.push_back(z[k]);
        } else {
            while (a < e && leer(z[a]))
                ++a;
            while (e > a && leer(z[e - 1]))
                --e;
            if (i == 0)
                ziel.push_back(a == e ? 0 : char32_t(gross(z[a])) + 2);
            for (qsizetype k = a; k < e; ++k)
                ziel.push_back(char32_t(gross(z[k])) + 2);
            ziel.push_back(0);
        }
        i = j;
    }
    return true;
}

void schluessel(const QString &code, std::vector<char32_t> &ziel)
{
    if (schluesselAscii(code, ziel))
        return;
    const KuerzelTeile k(code);
    if (k.tokens.isEmpty())
        return;
    const QStringView erstes = k.text(0);
    ziel.push_back(k.tokens[0].ziffern ? char32_t(u'0') + 2 : erstes.isEmpty() ? 0 : char32_t(erstes[0].unicode()) + 2);
    for (qsizetype i = 0; i < k.tokens.size(); ++i) {
        QStringView t = k.text(i);
        if (k.tokens[i].ziffern) {
            while (t.size() > 1 && t.front() == u'0')
                t = t.mid(1);
            ziel.push_back(char32_t(t.size()));
            for (const QChar c : t)
                ziel.push_back(c.unicode());
        } else {
            for (const QChar c : t)
                ziel.push_back(char32_t(c.unicode()) + 2);
            ziel.push_back(0);
        }
    }
}

} // namespace

namespace {

// A part's place in the sort: its rank, and its code's first units held right here, so that most
// comparisons read nothing but the two entries. A long list's codes lie far apart in memory; a sort that
// looked each one up for every comparison would wait on memory more than it compares. The units are held
// in 16 bits: the two above (characters U+FFFE and U+FFFF) stand as the largest, and two such are compared
// in full.
struct Eintrag
{
    static constexpr std::size_t vorne = 16;
    static constexpr char16_t hoechste = 0xFFFF;
    std::int32_t rang;
    std::uint32_t laenge;
    std::uint32_t anfang;
    std::uint32_t index;
    char16_t einheiten[vorne];
};

} // namespace

QList<qsizetype> teilOrdnung(const QList<const Teil *> &teile)
{
    std::vector<char32_t> einheiten;
    einheiten.reserve(teile.size() * 12);
    std::vector<Eintrag> ordnung;
    ordnung.reserve(teile.size());
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const std::size_t anfang = einheiten.size();
        schluessel(teile[i]->kuerzel, einheiten);
        Eintrag e{kategorieRang(teile[i]->kategorie), std::uint32_t(einheiten.size() - anfang),
                  std::uint32_t(anfang), std::uint32_t(i), {}};
        for (std::size_t k = 0; k < std::min<std::size_t>(e.laenge, Eintrag::vorne); ++k)
            e.einheiten[k] = char16_t(std::min<char32_t>(einheiten[anfang + k], Eintrag::hoechste));
        ordnung.push_back(e);
    }
    // The codes compare unit by unit, a code that is the start of the other first.
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](const Eintrag &a, const Eintrag &b) {
        if (a.rang != b.rang)
            return a.rang < b.rang;
        const std::size_t kuerzer = std::min(a.laenge, b.laenge);
        const std::size_t n = std::min(kuerzer, Eintrag::vorne);
        bool unklar = false;
        for (std::size_t i = 0; i < n && !unklar; ++i) {
            if (a.einheiten[i] != b.einheiten[i])
                return a.einheiten[i] < b.einheiten[i];
            unklar = a.einheiten[i] == Eintrag::hoechste;
        }
        if (!unklar && kuerzer <= Eintrag::vorne)
            return a.laenge < b.laenge;
        return std::u32string_view(einheiten.data() + a.anfang, a.laenge)
               < std::u32string_view(einheiten.data() + b.anfang, b.laenge);
    });
    QList<qsizetype> indizes;
    indizes.reserve(teile.size());
    for (const Eintrag &e : ordnung)
        indizes.append(e.index);
    return indizes;
}

Teilbestand::Teilbestand(QList<TeilMitBestand> &&liste) : m_anzahl(liste.size())
{
    const qsizetype block = blockMaske + 1;
    m_bloecke.reserve((m_anzahl + blockMaske) >> blockBits);
    for (qsizetype anfang = 0; anfang < m_anzahl; anfang += block) {
        QList<TeilMitBestand> teil;
        teil.reserve(qMin(block, m_anzahl - anfang));
        for (qsizetype i = anfang; i < anfang + block && i < m_anzahl; ++i)
            teil.append(std::move(liste[i]));
        m_bloecke.append(std::move(teil));
    }
    liste.clear();
}

QList<TeilMitBestand> Teilbestand::liste() const
{
    QList<TeilMitBestand> flach;
    flach.reserve(m_anzahl);
    for (const QList<TeilMitBestand> &block : m_bloecke)
        flach.append(block);
    return flach;
}
