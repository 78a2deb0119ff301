/*
 * Builds and reads the sync discovery datagrams and the info text a peer sends, formats the
 * user-facing version and port messages, lists this device's addresses, and makes and checks the
 * run's PIN. The only shared state is one process-wide Netz value: netz() reads it and setzeNetz
 * overwrites it with a copy.
 */
#include "SyncProtokoll.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace SyncProtokoll {

namespace {

const QByteArray anfrage = QByteArrayLiteral("KORVI_SUCHE_V1");
const QByteArray antwortPraefix = QByteArrayLiteral("KORVI_HIER_V1|");

Netz &aktuellesNetz()
{
    // A function-local static, so the Netz exists from the first call to netz or setzeNetz.
    static Netz n;
    return n;
}

} // namespace

QString appVersion() { return u"2.34.0"_s; }

const Netz &netz() { return aktuellesNetz(); }
void setzeNetz(const Netz &netz) { aktuellesNetz() = netz; }

QByteArray suchAnfrage() { return anfrage; }

bool istSuchAnfrage(const QByteArray &datagramm) { return datagramm == anfrage; }

QByteArray suchAntwort(const QString &hostName)
{
    QByteArray d = antwortPraefix;
    d.reserve(d.size() + hostName.size());
    // Only the low byte of each UTF-16 unit is kept, so U+0141 goes out as 0x41 'A';
    // leseSuchAntwort reads the bytes back as Latin-1.
    for (const QChar c : hostName)
        d.append(char(c.unicode() & 0xff));
    return d;
}

std::optional<QString> leseSuchAntwort(const QByteArray &datagramm)
{
    if (!datagramm.startsWith(antwortPraefix))
        return std::nullopt;
    // What follows the prefix passes through lesbar, so control and format characters from the
    // network are never shown.
    return lesbar(QString::fromLatin1(datagramm.mid(antwortPraefix.size())));
}

QString infoText(const QString &hostName)
{
    return u"korvi|%1|%2|%3"_s.arg(hostName).arg(datenVersion).arg(appVersion());
}

std::optional<qint64> leseZahl(const QString &text)
{
    const QString t = text.trimmed();
    // Apart from one optional leading sign, only digits are accepted: " -12 " gives -12, while
    // "+", "" and "1e3" give nothing. A digit run too long for qint64 also gives nothing, because
    // toLongLong fails.
    const qsizetype start = t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0;
    if (t.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 zahl = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(zahl) : std::nullopt;
}

std::optional<qint64> leseDatenVersion(const QString &info)
{
    const QStringList felder = info.split(u'|');
    if (felder.size() < 3)
        return std::nullopt;
    // Index 2 is where infoText puts datenVersion, after the leading tag and the host name.
    return leseZahl(felder[2]);
}

QString versionText(std::optional<qint64> version)
{
    return version ? QString::number(*version) : u"<2.22"_s;
}

QString versionsUnterschied(std::optional<qint64> gegenseite)
{
    return u"Versions-Unterschied: Dieses Gerät nutzt Datenbestand v%1, die Gegenseite v%2. Bitte zuerst BEIDE "
           u"Geräte auf die neueste App-Version aktualisieren."_s.arg(datenVersion)
        .arg(versionText(gegenseite));
}

QString adressenText(const QList<QHostAddress> &adressen)
{
    QStringList texte;
    for (const QHostAddress &a : adressen)
        if (!a.isLoopback() && !a.isLinkLocal())
            texte << a.toString();
    return texte.join(u"  ·  "_s);
}

QList<QHostAddress> eigeneAdressen() { return QNetworkInterface::allAddresses(); }

QString hostName() { return QHostInfo::localHostName(); }

QString portBelegt(quint16 port)
{
    return u"Port %1 wird schon von einem anderen Programm benutzt."_s.arg(port);
}

QString lesbar(const QString &text)
{
    QString sauber;
    sauber.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
            // Newline, carriage return and tab become a space. Any other control character is
            // dropped.
            if (c == u'\n' || c == u'\r' || c == u'\t')
                sauber += u' ';
            break;
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            sauber += u' ';
            break;
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
            break;
        default:
            sauber += QString::fromUcs4(&c, 1);
        }
    }
    return sauber;
}

// bounded(9000) yields 0 to 8999, so every PIN is four digits, 1000 to 9999.
QString neuePin() { return QString::number(1000 + QRandomGenerator::system()->bounded(9000)); }

bool pinGleich(const QByteArray &gesendet, const QString &pin)
{
    const QByteArray soll = pin.toLatin1();
    // Only the length may end the comparison early, and every PIN has the same one.
    if (soll.isEmpty() || gesendet.size() != soll.size())
        return false;
    // The XORs of all byte pairs are ORed together, so a mismatch at any position takes the same
    // number of steps.
    unsigned char unterschied = 0;
    for (qsizetype i = 0; i < soll.size(); ++i)
        unterschied |= static_cast<unsigned char>(gesendet[i] ^ soll[i]);
    return unterschied == 0;
}

} // namespace SyncProtokoll
