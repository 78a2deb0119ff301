#pragma once

#include "layout/Block.h"
#include "layout/Satz.h"
#include "layout/Seitenfluss.h"

#include <QBuffer>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPdfWriter;

// The two faces every document is set in.
struct PdfSchriften
{
    QString normal;
    QString fett;
};

// Loads the fonts shipped with the application; none when either cannot be loaded, and the documents
// are then set in the writer's standard font.
std::optional<PdfSchriften> ladeSchriften();

struct PdfInfo
{
    QString titel;
    QString autor;
    QDateTime erstellt;
};

// One PDF document on A4 portrait: laid out when its content is set, serialised on demand.
class PdfDatei
{
public:
    static constexpr qreal seitenBreite = 595.2756;
    static constexpr qreal seitenHoehe = 841.8898;
    static QMarginsF raender() { return {40, 36, 40, 36}; }
    static qreal textBreite() { return seitenBreite - 80; }

    PdfDatei(PdfInfo info, const std::optional<PdfSchriften> &schriften);
    ~PdfDatei();

    // Hears how far the document is, in per cent: the layout up to 50, the writing up to 100; told only
    // when the figure changes.
    using Fortschritt = std::function<void(int prozent)>;
    void beiFortschritt(Fortschritt fortschritt) { m_fortschritt = std::move(fortschritt); }

    const Satz &satz() const { return *m_satz; }

    // Lays the content out over pages; throws Fehler when it cannot be.
    void setze(const QList<BlockPtr> &inhalt, Seitenfluss::Fuss fuss);
    int seiten() const { return m_fluss ? m_fluss->seiten() : 0; }

    // The finished file with its document info.
    QByteArray bytes();

private:
    void melde(double anteil);

    PdfInfo m_info;
    Fortschritt m_fortschritt;
    int m_gemeldet = -1;
    QBuffer m_puffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<Satz> m_satz;
    std::unique_ptr<Seitenfluss> m_fluss;
};

// Sets Author and CreationDate, which the PDF writer does not offer, and puts back the JPEG bytes of the
// images drawn with them in place of the writer's own encoding (the images as Satz lists them); throws
// Fehler on a broken file.
QByteArray setzeDokumentInfo(const QByteArray &pdf, const QString &autor, const QDateTime &erstellt,
                             const QList<Satz::GezeichnetesBild> &bilder = {});
