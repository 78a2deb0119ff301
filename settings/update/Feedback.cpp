/*
 * Builds the feedback JSON and posts it to the provider's /feedback path. sendeFeedback takes the
 * stored installation identifier or makes a new one. A new one is stored by KoerperNachVerbindung
 * on the body's first read, so it is kept only once the network begins reading the upload. An
 * exception before the post, a failed request or any answer but 200 reaches fertig as false.
 */
#include "Feedback.h"

#include "AnbieterServer.h"
#include "Fehler.h"
#include "GeraeteId.h"
#include "HttpAbruf.h"
#include "Repo.h"
#include "Version.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <cstring>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A JSON text with the library's escaping: the one element of a compact array, without its brackets.
QByteArray jsonText(const QString &text)
{
    // For the text a"b the array is ["a\"b"]; dropping its first and last byte leaves "a\"b" with
    // its quotes.
    const QByteArray feld = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return feld.mid(1, feld.size() - 2);
}

// A body whose first read runs `vorher`: the network reads it only once the connection stands.
// When `vorher` fails, the upload fails and so does the request.
class KoerperNachVerbindung : public QIODevice
{
public:
    KoerperNachVerbindung(QByteArray inhalt, std::function<void()> vorher)
        : m_inhalt(std::move(inhalt)), m_vorher(std::move(vorher))
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return m_inhalt.size(); }

protected:
    qint64 readData(char *ziel, qint64 hoechstens) override
    {
        if (m_vorher) {
            try {
                // m_vorher is emptied before it runs, so it runs once even when it throws.
                std::exchange(m_vorher, {})();
            } catch (const std::exception &f) {
                setErrorString(QString::fromUtf8(f.what()));
                m_kaputt = true;
            }
        }
        if (m_kaputt)
            return -1;
        // The bytes left from the current position; 0 once everything has been read.
        const qint64 n = qMin(hoechstens, qint64(m_inhalt.size()) - pos());
        memcpy(ziel, m_inhalt.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_inhalt;
    std::function<void()> m_vorher;
    bool m_kaputt = false;
};

} // namespace

QByteArray feedbackNachricht(const QString &geraet, const QString &firma, const QString &text)
{
    // Built by hand: a QJsonObject would sort its members.
    return "{\"geraet\":" + jsonText(geraet) + ",\"firma\":" + jsonText(firma) + ",\"text\":" + jsonText(text)
           + ",\"version\":" + jsonText(installierteVersion()) + "}";
}

void sendeFeedback(const QString &text, QObject *eltern, std::function<void(bool)> fertig)
{
    QIODevice *koerper = nullptr;
    QUrl url;
    try {
        url = AnbieterServer::adresse(u"/feedback"_s);
        const std::optional<QString> gespeichert = gespeicherteGeraeteId();
        const QString id = gespeichert ? *gespeichert : neueGeraeteId();
        std::function<void()> speichern;
        if (!gespeichert)
            speichern = [id] {
                // Another caller may have stored a different identifier meanwhile; then
                // speichereGeraeteId returns that one, and the throw fails the upload, so this
                // message never goes out under an identifier that is not the stored one.
                if (speichereGeraeteId(id) != id)
                    throw Fehler(u"Die Kennung wurde inzwischen anders gespeichert."_s);
            };
        koerper = new KoerperNachVerbindung(feedbackNachricht(id, Repo::i().firma().firma_name, text),
                                            std::move(speichern));
    } catch (const std::exception &) {
        // Deferred with eltern as context, so fertig(false) never runs before sendeFeedback
        // returns.
        QTimer::singleShot(0, eltern, [fertig] { fertig(false); });
        return;
    }
    auto *abruf = HttpAbruf::post(url, "application/json; charset=utf-8"_ba, koerper, feedbackVerbindenMs, eltern);
    // Any status but 200 counts as not arrived.
    QObject::connect(abruf, &HttpAbruf::fertig, abruf, [abruf, fertig] { fertig(abruf->status() == 200); });
    QObject::connect(abruf, &HttpAbruf::fehlgeschlagen, abruf, [fertig](const QString &) { fertig(false); });
}
