/*
 * Runs HTTPS requests through one shared QNetworkAccessManager parented to the application, made
 * again if it was destroyed. Each HttpAbruf owns its reply and reports the header once through
 * kopf, each piece through daten, then one terminal signal before deleting itself later. Two
 * timers bound the connection and, when set, the silence between pieces. abbrechen stores a reason
 * that _ende turns into fehlgeschlagen. holeGanz adds a size cap and a deadline for a whole body.
 */
#include "HttpAbruf.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace {

QNetworkAccessManager &netz()
{
    static QPointer<QNetworkAccessManager> n;
    if (!n)
        n = new QNetworkAccessManager(QCoreApplication::instance());
    return *n;
}

QNetworkRequest anfrage(const QUrl &url)
{
    QNetworkRequest r(url);
    // Only https, also after a redirect.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

// Errors that QtNetwork makes of an HTTP status: the answer itself arrived.
bool istStatusFehler(QNetworkReply::NetworkError e)
{
    // The content and server error ranges of the enum plus ProtocolInvalidOperationError; a
    // refused connection or a TLS error is none of these and stays a failure.
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
           || e == QNetworkReply::ProtocolInvalidOperationError
           || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

} // namespace

HttpAbruf::HttpAbruf(QNetworkReply *antwort, int verbindenMs, QObject *eltern)
    : QObject(eltern), m_antwort(antwort), m_verbindenMs(verbindenMs)
{
    antwort->setParent(this);
    m_verbinden.setSingleShot(true);
    connect(&m_verbinden, &QTimer::timeout, this, [this] {
        abbrechen(u"Server nicht erreichbar (keine Verbindung nach %1 Sekunden)"_s.arg(m_verbindenMs / 1000));
    });
    m_stillstand.setSingleShot(true);
    connect(&m_stillstand, &QTimer::timeout, this, [this] {
        abbrechen(u"Der Server sendet nichts mehr (seit %1 Sekunden)"_s.arg(m_stillstand.interval() / 1000));
    });
    // The connect time-out covers the connection and the TLS handshake only, not a slow transfer.
    auto verbunden = [this] {
        m_verbinden.stop();
        // A QTimer's interval is 0 until setzeStillstand sets one, so without that call no stall
        // check runs.
        if (m_stillstand.interval() > 0)
            m_stillstand.start();
    };
    // Whichever of these comes first stops the connect time-out; each of them also restarts the
    // stall timer when it is set.
    connect(antwort, &QNetworkReply::encrypted, this, verbunden);
    connect(antwort, &QNetworkReply::requestSent, this, verbunden);
    connect(antwort, &QNetworkReply::metaDataChanged, this, verbunden);
    connect(antwort, &QNetworkReply::readyRead, this, &HttpAbruf::_lies);
    connect(antwort, &QNetworkReply::finished, this, &HttpAbruf::_ende);
    m_verbinden.start(verbindenMs);
}

HttpAbruf *HttpAbruf::get(const QUrl &url, int verbindenMs, QObject *eltern)
{
    return new HttpAbruf(netz().get(anfrage(url)), verbindenMs, eltern);
}

HttpAbruf *HttpAbruf::post(const QUrl &url, const QByteArray &typ, QIODevice *koerper, int verbindenMs,
                           QObject *eltern)
{
    QNetworkRequest r = anfrage(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, typ);
    r.setHeader(QNetworkRequest::ContentLengthHeader, koerper->size());
    auto *abruf = new HttpAbruf(netz().post(r, koerper), verbindenMs, eltern);
    koerper->setParent(abruf);
    return abruf;
}

void HttpAbruf::setzeStillstand(int ms) { m_stillstand.setInterval(ms); }

void HttpAbruf::abbrechen(const QString &grund)
{
    // After the end nothing changes; before it, a later call replaces the reason.
    if (m_zuEnde)
        return;
    m_abbruch = grund;
    // An answer QtNetwork has already failed ends by itself; aborting it would fail it twice.
    if (m_antwort->error() == QNetworkReply::NoError)
        m_antwort->abort();
}

bool HttpAbruf::_kopfDa()
{
    if (!m_kopf) {
        m_kopf = true;
        m_verbinden.stop();
        m_status = m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant laenge = m_antwort->header(QNetworkRequest::ContentLengthHeader);
        // A missing Content-Length gives -1, which never exceeds holeGanz's cap, so such a body is
        // limited piece by piece instead.
        m_laenge = laenge.isValid() ? laenge.toLongLong() : -1;
        emit kopf();
    }
    // False when the kopf handler aborted or ended the request, so _lies then reads no body, as
    // holeGanz needs for an announced length over its cap.
    return !m_zuEnde && m_abbruch.isEmpty();
}

void HttpAbruf::_lies()
{
    if (m_zuEnde || !m_abbruch.isEmpty() || !_kopfDa())
        return;
    if (m_stillstand.interval() > 0)
        m_stillstand.start();
    const QByteArray stueck = m_antwort->readAll();
    if (!stueck.isEmpty())
        emit daten(stueck);
}

void HttpAbruf::_ende()
{
    if (m_zuEnde)
        return;
    m_verbinden.stop();
    m_stillstand.stop();
    // An answer means a status plus either no error or an error made from that status, so a 404
    // reaches fertig with status 404.
    const bool antwortDa = m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
                           && (m_antwort->error() == QNetworkReply::NoError || istStatusFehler(m_antwort->error()));
    // Data still buffered goes out through daten before fertig.
    if (m_abbruch.isEmpty() && antwortDa)
        _lies();
    // Marked ended before any signal, so abbrechen from a handler does nothing; deleteLater keeps
    // the object alive while the handlers run.
    m_zuEnde = true;
    deleteLater();
    if (!m_abbruch.isEmpty())
        emit fehlgeschlagen(m_abbruch);
    else if (antwortDa)
        emit fertig();
    else
        emit fehlgeschlagen(u"Server nicht erreichbar (%1)"_s.arg(m_antwort->errorString()));
}

void holeGanz(const QUrl &url, int verbindenMs, const AbrufGrenzen &grenzen, QObject *eltern,
              std::function<void(int, const QByteArray &, const QString &)> fertig)
{
    auto *abruf = HttpAbruf::get(url, verbindenMs, eltern);
    auto koerper = std::make_shared<QByteArray>();
    const QString zuGross = u"Die Antwort des Servers ist größer als %1 KiB."_s.arg(grenzen.maxBytes / 1024);
    QObject::connect(abruf, &HttpAbruf::kopf, abruf, [abruf, grenzen, zuGross] {
        if (abruf->laenge() > grenzen.maxBytes)
            abruf->abbrechen(zuGross);
    });
    QObject::connect(abruf, &HttpAbruf::daten, abruf, [abruf, koerper, grenzen, zuGross](const QByteArray &stueck) {
        // Checked before appending, so the body never exceeds maxBytes: with 90 of 100 bytes held,
        // a 20-byte piece aborts and is dropped.
        if (koerper->size() + stueck.size() > grenzen.maxBytes) {
            abruf->abbrechen(zuGross);
            return;
        }
        koerper->append(stueck);
    });
    // The deadline runs from the start of the request over the whole transfer; with abruf as
    // context it cannot fire after abruf is deleted.
    QTimer::singleShot(grenzen.fristMs, abruf, [abruf, grenzen] {
        abruf->abbrechen(
            u"Die Antwort des Servers kam nicht binnen %1 Sekunden vollständig an."_s.arg(grenzen.fristMs / 1000.0));
    });
    QObject::connect(abruf, &HttpAbruf::fertig, abruf, [abruf, koerper, fertig] {
        fertig(abruf->status(), *koerper, {});
    });
    QObject::connect(abruf, &HttpAbruf::fehlgeschlagen, abruf,
                     [fertig](const QString &text) { fertig(0, {}, text); });
}
