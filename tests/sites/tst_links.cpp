/*
 * Data-driven checks that the map, phone, mail and web link builders turn free user text into a
 * URL with exactly the expected escapes, or into no link at all. Each _data function lists an
 * input and its expected encoded form. The paired test fetches a row, calls the builder and
 * compares through alsText, so a refused input shows as "-". The last test puts a recording opener
 * into Links, checks that oeffneLink passes on only the links that are present, and sets the
 * opener back to null afterwards.
 */
#include "ExterneLinks.h"
#include "Links.h"
#include "TestLauf.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;


class TestExterneLinks : public QObject
{
    Q_OBJECT

private slots:
    void karte_data();
    void karte();
    void telefonUndMail_data();
    void telefonUndMail();
    void web_data();
    void web();
    void oeffnetNurMitLink();
};

namespace {
// The link as it would be handed on, every escape as built; "-" for none.
QString alsText(const std::optional<QUrl> &link) { return link ? QString::fromLatin1(link->toEncoded()) : u"-"_s; }
} // namespace

// The address goes whole into the q parameter. Characters that would end or split the query (& = #
// ? / + %) are percent-escaped, while the unreserved marks stay as typed. Text of spaces only
// gives no link, so it is trimmed or checked as blank before anything is built.
void TestExterneLinks::karte_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("link");
    // ß is escaped as its two UTF-8 bytes, and the comma and the spaces as %2C and %20.
    QTest::newRow("Umlaut, Komma, Leerzeichen") << u"Hauptstraße 1, 79098 Freiburg"_s
                                                << u"geo:0,0?q=Hauptstra%C3%9Fe%201%2C%2079098%20Freiburg"_s;
    QTest::newRow("frei bleiben") << u"Az09-_.!~*'()"_s << u"geo:0,0?q=Az09-_.!~*'()"_s;
    QTest::newRow("Trenner der Anfrage") << u"a&q=b#c?d/e+f%g"_s << u"geo:0,0?q=a%26q%3Db%23c%3Fd%2Fe%2Bf%25g"_s;
    QTest::newRow("Zeilenumbruch") << u"Weg 2\nHof"_s << u"geo:0,0?q=Weg%202%0AHof"_s;
    QTest::newRow("leer") << u"   "_s << u"-"_s;
}

void TestExterneLinks::karte()
{
    QFETCH(QString, adresse);
    QFETCH(QString, link);
    QCOMPARE(alsText(karteLink(adresse)), link);
}

// The mail column picks mailLink over telLink for the row. Phone text keeps / ; ( ) - + * as they
// are, but escapes spaces, #, % and ?. Mail text keeps + and @ and escapes ?.
void TestExterneLinks::telefonUndMail_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::newRow("Nummer mit Leerzeichen") << false << u"+49 761 123-45"_s << u"tel:+49%20761%20123-45"_s;
    QTest::newRow("Schrägstrich bleibt") << false << u"0761/12345"_s << u"tel:0761/12345"_s;
    QTest::newRow("kein Host daraus") << false << u"//boese.example"_s << u"tel:%2F/boese.example"_s;
    QTest::newRow("Raute und Prozent") << false << u"*100#%"_s << u"tel:*100%23%25"_s;
    QTest::newRow("Klammern") << false << u"+49 (761) 12-34"_s << u"tel:+49%20(761)%2012-34"_s;
    QTest::newRow("Durchwahl") << false << u"0761/1234;ext=5"_s << u"tel:0761/1234;ext=5"_s;
    QTest::newRow("Anfrage im Text") << false << u"110?x=1#y"_s << u"tel:110%3Fx=1%23y"_s;
    QTest::newRow("kein ASCII") << false << u"☎ 110"_s << u"tel:%E2%98%8E%20110"_s;
    QTest::newRow("Plus in Adresse") << true << u"anna+bau@example.org"_s << u"mailto:anna+bau@example.org"_s;
    QTest::newRow("Adresse") << true << u"anna@berg.de"_s << u"mailto:anna@berg.de"_s;
    // Escaping ? as %3F keeps bcc and body inside the address instead of letting them become
    // header fields.
    QTest::newRow("keine Kopfzeilen") << true << u"a@b.de?bcc=c@d.de&body=x"_s << u"mailto:a@b.de%3Fbcc=c@d.de&body=x"_s;
    QTest::newRow("Umlaut") << true << u"jörg@bau.de"_s << u"mailto:j%C3%B6rg@bau.de"_s;
    QTest::newRow("leer") << true << u""_s << u"-"_s;
}

void TestExterneLinks::telefonUndMail()
{
    QFETCH(bool, mail);
    QFETCH(QString, text);
    QFETCH(QString, link);
    QCOMPARE(alsText(mail ? mailLink(text) : telLink(text)), link);
}

void TestExterneLinks::web_data()
{
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("link");
    QTest::newRow("ohne Schema") << u"example.org"_s << u"https://example.org"_s;
    QTest::newRow("mit Port") << u"example.org:8080/shop"_s << u"https://example.org:8080/shop"_s;
    QTest::newRow("http bleibt") << u"http://example.org/a?b=1#c"_s << u"http://example.org/a?b=1#c"_s;
    QTest::newRow("https bleibt") << u"https://bau.example"_s << u"https://bau.example"_s;
    QTest::newRow("Großbuchstaben") << u"HTTPS://Bau.Example"_s << u"https://bau.example"_s;
    QTest::newRow("Name beginnt mit http") << u"httpcats.example"_s << u"https://httpcats.example"_s;
    QTest::newRow("Umlaut im Host") << u"münchen.de"_s << u"https://xn--mnchen-3ya.de"_s;
    QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << u"-"_s;
    QTest::newRow("http-artiges Schema") << u"httpx://example.org"_s << u"-"_s;
    QTest::newRow("http ohne Host, drei Striche") << u"http:///etc/passwd"_s << u"-"_s;
    QTest::newRow("Leerzeichen außen") << u"  example.org  "_s << u"https://example.org"_s;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << u"-"_s;
    QTest::newRow("Datei") << u"file:///etc/passwd"_s << u"-"_s;
    QTest::newRow("anderes Schema") << u"ftp://example.org"_s << u"-"_s;
    QTest::newRow("mailto") << u"mailto:anna@berg.de"_s << u"-"_s;
    QTest::newRow("http ohne Host") << u"http:/etc/passwd"_s << u"-"_s;
    QTest::newRow("nur Pfad") << u"//example.org"_s << u"-"_s;
    QTest::newRow("Leerzeichen im Host") << u"exa mple.org"_s << u"-"_s;
    QTest::newRow("leer") << u""_s << u"-"_s;
}

void TestExterneLinks::web()
{
    QFETCH(QString, website);
    QFETCH(QString, link);
    QCOMPARE(alsText(webLink(website)), link);
}

// The recorder's raw pointer is kept before ownership moves into Links, so its list can still be
// read. The two refused calls must record nothing; the accepted one must record exactly the https
// URL.
void TestExterneLinks::oeffnetNurMitLink()
{
    auto aufzeichnung = std::make_unique<TestLinks>();
    TestLinks *links = aufzeichnung.get();
    Links::setzeOeffner(std::move(aufzeichnung));
    oeffneLink(webLink(u"javascript:alert(1)"_s));
    oeffneLink(std::nullopt);
    QVERIFY(links->geoeffnet.isEmpty());
    oeffneLink(webLink(u"example.org"_s));
    QCOMPARE(links->geoeffnet, QList<QUrl>{QUrl(u"https://example.org"_s)});
    // The opener is set back to null so that no later test opens through this recorder.
    Links::setzeOeffner(nullptr);
}

KORVI_TEST_OHNE_GUI(TestExterneLinks)
#include "tst_links.moc"
