#pragma once

#include "Baustelle.h"
#include "Doku.h"
#include "Seite.h"

#include <QDateTime>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class SegmentKnoepfe;
class SignaturController;
class SignaturFeld;
class TextFeld;

// The form "Abnahmeprotokoll": the accepted work, with or without defects and a rework deadline, the
// signer and the client's signature on the device. Saving writes the signature image and the
// acceptance, then hands its protocol to the options sheet and closes.
class AbnahmeFormularScreen : public Seite
{
    Q_OBJECT

public:
    explicit AbnahmeFormularScreen(const Baustelle &baustelle, QWidget *parent = nullptr);

    SignaturController *signatur() const { return m_signatur; }
    SignaturFeld *signaturFeld() const { return m_signaturFeld; }
    QPushButton *speichernKnopf() const { return m_speichern; }
    bool speichert() const { return m_speichert; }
    // The acceptance as stored by an earlier attempt whose protocol failed.
    const std::optional<Abnahme> &gespeichert() const { return m_gespeichert; }

    void setzeDatum(const QDate &tag);
    void setzeNachbesserungBis(const QDate &tag);

private:
    void _datumWaehlen(bool nachbesserung);
    void _speichern();
    // Writes the image and stores the acceptance, then makes its protocol.
    void _speichereMit(const QByteArray &png);
    void _zeigeMaengel(bool mitMaengeln);
    void _setzeSpeichert(bool an);
    Abnahme _eingaben() const;

    Baustelle m_baustelle;
    QPlainTextEdit *m_leistung;
    QPlainTextEdit *m_maengel;
    TextFeld *m_unterzeichner;
    SignaturController *m_signatur;
    SignaturFeld *m_signaturFeld;
    SegmentKnoepfe *m_ergebnis;
    QWidget *m_maengelBlock;
    QPushButton *m_datumKnopf;
    QPushButton *m_bisKnopf;
    QPushButton *m_speichern;

    QDateTime m_datum;
    std::optional<QDate> m_nachbesserungBis;
    bool m_mitMaengeln = false;
    bool m_speichert = false;
    std::optional<Abnahme> m_gespeichert;
};
