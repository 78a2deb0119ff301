/*
 * Checks that KundenLinks turns stored customer text into tel:, mailto:, geo: and web links whose
 * structure that text cannot change, and that its opener passes on only real links. Each *_data
 * slot lists an input and the exact fully encoded link, and the matching slot fetches the pair and
 * compares them. The last test installs a TestLinks double through Links::setzeOeffner, records
 * what reaches it, and clears the opener again with nullptr so no later test sees the double.
 */
#include "KundenLinks.h"
#include "Links.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestKundenLinks : public QObject
{
    Q_OBJECT

private slots:
    void telefon_data();
    void telefon();
    void email_data();
    void email();
    void karte_data();
    void karte();
    void website_data();
    void website();
    void oeffneGehtDurchDieLinkSchicht();
};

void TestKundenLinks::telefon_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("link");
    // Each blank becomes %20 in the encoded form, while telefon() also checks that the fully
    // decoded path gives back the number unchanged.
    QTest::newRow("blanks") << u"0761 123 456"_s << u"tel:0761%20123%20456"_s;
    QTest::newRow("international") << u"+49 (761) 12-34"_s << u"tel:+49%20(761)%2012-34"_s;
    QTest::newRow("extension") << u"0761/1234;ext=5"_s << u"tel:0761/1234;ext=5"_s;
    // Query, fragment and a stray percent never become part of the link's structure.
    QTest::newRow("query and fragment") << u"110?x=1#y"_s << u"tel:110%3Fx=1%23y"_s;
    QTest::newRow("percent") << u"%41"_s << u"tel:%2541"_s;
    // A leading "//" would read as an authority, so the first slash is encoded as %2F and host()
    // stays empty, which telefon() verifies.
    QTest::newRow("host-like start") << u"//evil.example/1"_s << u"tel:%2F/evil.example/1"_s;
    // Non-ASCII characters leave the link as percent-encoded UTF-8 bytes, followed here by %20 for
    // the blank.
    QTest::newRow("non-ASCII") << u"☎ 110"_s << u"tel:%E2%98%8E%20110"_s;
}

void TestKundenLinks::telefon()
{
    QFETCH(QString, nummer);
    QFETCH(QString, link);
    const QUrl url = KundenLinks::telefon(nummer);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), u"tel"_s);
    QVERIFY(url.host().isEmpty());
    // Both directions must hold: the encoded string matches exactly, and decoding the path returns
    // the input, so no character of the number is dropped or rewritten.
    QCOMPARE(url.toString(QUrl::FullyEncoded), link);
    QCOMPARE(url.path(QUrl::FullyDecoded), nummer);
}

void TestKundenLinks::email_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("link");
    QTest::newRow("plain") << u"anna.berg@example.org"_s << u"mailto:anna.berg@example.org"_s;
    QTest::newRow("plus") << u"anna+bau@example.org"_s << u"mailto:anna+bau@example.org"_s;
    // A stored "?cc=" must not add recipients or a subject.
    QTest::newRow("header injection") << u"a@b.de?cc=x@y.de&subject=Hallo"_s
                                      << u"mailto:a@b.de%3Fcc=x@y.de&subject=Hallo"_s;
    // Blank and umlaut are percent-encoded while the "@" stays literal, so the address remains one
    // mailto target.
    QTest::newRow("blank and umlaut") << u"jürgen müller@example.org"_s << u"mailto:j%C3%BCrgen%20m%C3%BCller@example.org"_s;
}

void TestKundenLinks::email()
{
    QFETCH(QString, adresse);
    QFETCH(QString, link);
    const QUrl url = KundenLinks::email(adresse);
    QCOMPARE(url.scheme(), u"mailto"_s);
    // The "?" of a stored address stays in the path as %3F, so the link never carries a query with
    // extra headers.
    QVERIFY(!url.hasQuery());
    QCOMPARE(url.toString(QUrl::FullyEncoded), link);
}

void TestKundenLinks::karte_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("link");
    QTest::newRow("umlaut, comma, blanks")
        << u"Hauptstraße 1, 79098 Freiburg"_s << u"geo:0,0?q=Hauptstra%C3%9Fe%201%2C%2079098%20Freiburg"_s;
    QTest::newRow("kept marks") << u"A-B_C.D!~*'()"_s << u"geo:0,0?q=A-B_C.D!~*'()"_s;
    // Every query delimiter is encoded, so q holds the whole address as one value; "+" becomes %2B
    // so it is not read as a blank.
    QTest::newRow("query delimiters") << u"a&b=c#d?e/f+g"_s << u"geo:0,0?q=a%26b%3Dc%23d%3Fe%2Ff%2Bg"_s;
    QTest::newRow("percent") << u"100%"_s << u"geo:0,0?q=100%25"_s;
}

void TestKundenLinks::karte()
{
    QFETCH(QString, adresse);
    QFETCH(QString, link);
    QCOMPARE(KundenLinks::karte(adresse).toString(QUrl::FullyEncoded), link);
}

void TestKundenLinks::website_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");  // empty: nothing opens
    QTest::newRow("bare host") << u"example.org"_s << u"https://example.org"_s;
    QTest::newRow("with path") << u"www.example.org/kontakt"_s << u"https://www.example.org/kontakt"_s;
    QTest::newRow("port") << u"example.org:8080"_s << u"https://example.org:8080"_s;
    QTest::newRow("http kept") << u"http://example.org"_s << u"http://example.org"_s;
    QTest::newRow("https kept") << u"https://example.org/a?b=1"_s << u"https://example.org/a?b=1"_s;
    // The scheme and the host are lower-cased, while the rest of the text is kept.
    QTest::newRow("upper-case scheme") << u"HTTPS://Example.org"_s << u"https://example.org"_s;
    // A host with an umlaut is turned into its ASCII punycode form.
    QTest::newRow("umlaut host") << u"münchen.de"_s << u"https://xn--mnchen-3ya.de"_s;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << QString();
    QTest::newRow("file") << u"file:///etc/passwd"_s << QString();
    QTest::newRow("mailto") << u"mailto:a@b.de"_s << QString();
    QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << QString();
    // An http link with an empty host is refused, even though its scheme is allowed.
    QTest::newRow("http without host") << u"http:///etc/passwd"_s << QString();
    // Only the exact schemes http and https pass, not ones that merely begin with them.
    QTest::newRow("http-like scheme") << u"httpx://example.org"_s << QString();
    QTest::newRow("blank inside host") << u"exa mple.org"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestKundenLinks::website()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    const std::optional<QUrl> url = KundenLinks::website(text);
    if (link.isEmpty()) {
        // For rejected input website() must return an empty optional, and the message prints any
        // URL it returned by mistake.
        QVERIFY2(!url, qPrintable(url ? url->toString() : QString()));
        return;
    }
    QVERIFY(url);
    QCOMPARE(url->toString(QUrl::FullyEncoded), link);
}

void TestKundenLinks::oeffneGehtDurchDieLinkSchicht()
{
    // The raw pointer is taken before ownership moves into Links; after the move only this pointer
    // reaches the double.
    auto doppel = std::make_unique<TestLinks>();
    TestLinks *links = doppel.get();
    Links::setzeOeffner(std::move(doppel));
    // Three opens: a valid website, the empty optional from a javascript text, and an empty QUrl;
    // only the first may reach the opener.
    KundenLinks::oeffne(KundenLinks::website(u"example.org"_s));
    KundenLinks::oeffne(KundenLinks::website(u"javascript:alert(1)"_s));
    KundenLinks::oeffne(QUrl());
    QCOMPARE(links->geoeffnet, QList<QUrl>{QUrl(u"https://example.org"_s)});
    // Clears the opener so the double does not outlive this test; the raw pointer is not used
    // after this line.
    Links::setzeOeffner(nullptr);
}

QTEST_GUILESS_MAIN(TestKundenLinks)
#include "tst_kundenlinks.moc"
