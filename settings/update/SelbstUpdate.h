#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HttpAbruf;
class QFile;
class QWidget;

namespace Update {

class UpdateFortschritt;

inline constexpr int downloadVerbindenMs = 10000;
// The progress dialog cannot be closed, so a download that stalls must end by itself.
inline constexpr int downloadStillstandMs = 60000;
inline constexpr qint64 signaturHoechstens = 1024;
// No update archive of this program comes near it (512 MB): a server that sends more is not sending one.
// The limit in force; tests lower it.
qint64 &downloadGrenze();

// Downloads the archive at `adresse` with its signature, checks it, unpacks it, writes the batch file
// that copies it over the program folder, starts that and ends the program. Any failure closes the
// progress dialog and shows "Update fehlgeschlagen: …".
void _windowsSelbstUpdate(QWidget *kontext, const QString &adresse);

// One installation, step by step on the event loop; it lives as long as its progress dialog.
class SelbstUpdate : public QObject
{
    Q_OBJECT

public:
    SelbstUpdate(QWidget *kontext, const QString &adresse);
    void starte();

private:
    void _laden();
    void _signaturLaden();
    void _anwenden(const QByteArray &signatur);
    void _fehlschlag(const QString &text);
    void _raeumeWeg();

    QPointer<QWidget> m_kontext;
    QString m_adresse;
    UpdateFortschritt *m_dialog;
    QString m_arbeit;
    QFile *m_zip = nullptr;
    qint64 m_empfangen = 0;
};

} // namespace Update
