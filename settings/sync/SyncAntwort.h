#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

// A receiver's HTTP answer, read as its bytes arrive and within bounds, so that no peer can make the sender
// hold more than a few KiB of it: interim answers are counted and passed over; the final one is taken with its
// body sized by length, in chunks or up to the end of the connection, gzip or deflate unpacked.
class SyncAntwort
{
public:
    enum class Stand { Offen, Fertig, Fehler };

    // At most `maxKopf` bytes of one answer's head, at most `maxText` of its body, packed and unpacked.
    explicit SyncAntwort(qsizetype maxKopf = 8 * 1024, qsizetype maxText = 8 * 1024);
    ~SyncAntwort();
    SyncAntwort(const SyncAntwort &) = delete;
    SyncAntwort &operator=(const SyncAntwort &) = delete;

    Stand nimm(QByteArrayView daten);
    // The peer closed the connection.
    Stand ende();

    Stand stand() const { return m_stand; }
    // Interim answers ("100 Continue") read so far.
    int zwischenAntworten() const { return m_zwischen; }
    int status() const { return m_status; }
    const QByteArray &text() const { return m_text; }
    // Why the answer cannot be taken; set once the state is Fehler.
    const QString &fehler() const { return m_fehler; }

    static QString zuGross();
    static QString unlesbar();
    static QString abgebrochen();

private:
    enum class Teil { Kopf, Laenge, BisEnde, StueckKopf, Stueck, StueckEnde, Nachspann, Aus };
    struct Entpacker;

    bool _kopf();
    bool _koerper(QByteArrayView &daten);
    bool _text(QByteArrayView daten);
    Stand _fehler(const QString &grund);
    Stand _fertig();

    const qsizetype m_maxKopf;
    const qsizetype m_maxText;
    Stand m_stand = Stand::Offen;
    Teil m_teil = Teil::Kopf;
    QByteArray m_puffer;
    qint64 m_rest = 0;
    qsizetype m_roh = 0;
    int m_zwischen = 0;
    int m_status = 0;
    QByteArray m_text;
    QString m_fehler;
    std::unique_ptr<Entpacker> m_entpacker;
};
