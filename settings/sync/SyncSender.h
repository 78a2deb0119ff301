#pragma once

#include <QObject>
#include <QString>

// Hands this installation's whole data set to a receiver: asks its data version, builds the backup archive
// and uploads it with the PIN. It runs to its end whether or not its page is still open, reports the message
// the page shows, and deletes itself then. The archive it wrote to the temporary folder goes with it, also
// when the program ends first.
class SyncSender : public QObject
{
    Q_OBJECT

public:
    // `name` is what the messages call the receiver.
    SyncSender(const QString &adresse, const QString &name, const QString &pin);
    ~SyncSender() override;

    void starte();

signals:
    void fertig(const QString &meldung);

private:
    void _pruefeVersion();
    void _lade();
    void _ende(const QString &meldung);
    QString _verbindungFehlgeschlagen(const QString &grund) const;
    void _entferneArchiv();

    QString m_adresse;
    QString m_name;
    QString m_pin;
    QString m_archiv;
};
