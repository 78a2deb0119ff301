#pragma once

#include "Baustelle.h"
#include "Bericht.h"
#include "Kosten.h"

#include <QFuture>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
struct PdfDokument;

// "Kosten & Dokumente" on the site page: what the site has cost so far, the internal expenses, and
// the buttons that make its documents, with the documents made so far below them.
class KostenSektion : public QWidget
{
    Q_OBJECT

public:
    explicit KostenSektion(QWidget *parent = nullptr);

    void zeige(const Baustelle &baustelle, const BaustellenKosten &kosten, const QList<Bericht> &berichte,
               double interneAusgaben);

    // How many documents "Bisher erstellt" lists at most.
    static constexpr int maxBerichte = 8;

private:
    // Runs a generator for the site, then hands the document to the options sheet; errors end as a message.
    // Until the sheet is done the card's document buttons take no press: a second press, on the same
    // button or on one that came to lie under the pointer, would make a second document.
    void _pdfAktion(std::function<QFuture<PdfDokument>(qint64)> erstelle);
    void _setzeBeschaeftigt(bool an);
    void _berichtErstellen();
    void _abschlagDialog();
    void _zeigeBerichte(const QList<Bericht> &berichte);

    qint64 m_baustelleId = 0;
    QLabel *m_material;
    QLabel *m_lohnLabel;
    QLabel *m_lohn;
    QLabel *m_gesamt;
    QLabel *m_ausgaben;
    QPushButton *m_bericht;
    QPushButton *m_abschlag;
    QPushButton *m_rechnung;
    QWidget *m_bisher;
    QVBoxLayout *m_berichte;
    QList<Bericht> m_gezeigt;
};
