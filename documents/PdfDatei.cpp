/*
 * Renders one A4 document into an in-memory buffer. The constructor prepares a PDF writer at 1200
 * dpi with zero margins and a Satz on it. setze lays the blocks out over pages, and bytes then
 * draws them and adds the document info. bytes throws unless setze ran before it. Progress is
 * split so layout reports 0–50 and drawing 50–100.
 */
#include "PdfDatei.h"

#include "Fehler.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::Literals::StringLiterals;

std::optional<PdfSchriften> ladeSchriften()
{
    // Registered once per process; the faces do not change while it runs.
    static const std::optional<PdfSchriften> schriften = []() -> std::optional<PdfSchriften> {
        const int normal = QFontDatabase::addApplicationFont(u":/assets/fonts/Roboto-Regular.ttf"_s);
        const int fett = QFontDatabase::addApplicationFont(u":/assets/fonts/Roboto-Bold.ttf"_s);
        if (normal < 0 || fett < 0)
            return std::nullopt;
        const QStringList n = QFontDatabase::applicationFontFamilies(normal);
        const QStringList f = QFontDatabase::applicationFontFamilies(fett);
        if (n.isEmpty() || f.isEmpty())
            return std::nullopt;
        return PdfSchriften{n.first(), f.first()};
    }();
    return schriften;
}

PdfDatei::PdfDatei(PdfInfo info, const std::optional<PdfSchriften> &schriften) : m_info(std::move(info))
{
    m_puffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_puffer);
    // ExactMatch keeps the given point size instead of letting Qt snap to a nearby standard size.
    m_writer->setPageSize(QPageSize(QSizeF(seitenBreite, seitenHoehe), QPageSize::Point, u"A4"_s,
                                    QPageSize::ExactMatch));
    // The writer gets no margins of its own; the page flow applies raender() itself.
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    m_writer->setResolution(1200);
    m_writer->setTitle(m_info.titel);
    m_satz = std::make_unique<Satz>(m_writer.get(), schriften ? schriften->normal : QString(),
                                    schriften ? schriften->fett : QString());
}

PdfDatei::~PdfDatei() = default;

void PdfDatei::melde(double anteil)
{
    // Truncation, not rounding: 0.499 reports 49. m_gemeldet starts at -1, so the first 0 is still
    // reported.
    const int prozent = int(anteil * 100);
    if (!m_fortschritt || prozent == m_gemeldet)
        return;
    m_gemeldet = prozent;
    m_fortschritt(prozent);
}

void PdfDatei::setze(const QList<BlockPtr> &inhalt, Seitenfluss::Fuss fuss)
{
    // Each call replaces any earlier layout.
    m_fluss = std::make_unique<Seitenfluss>(*m_satz, QSizeF(seitenBreite, seitenHoehe), raender(), std::move(fuss));
    Seitenfluss::Fortschritt fortschritt;
    if (m_fortschritt)
        fortschritt = [this](double anteil) { melde(anteil / 2); };
    m_fluss->setze(inhalt, fortschritt);
}

QByteArray PdfDatei::bytes()
{
    if (!m_fluss)
        throw Fehler(u"Das Dokument hat keinen Inhalt."_s);
    {
        QPainter p;
        if (!p.begin(m_writer.get()))
            throw Fehler(u"PDF konnte nicht erstellt werden."_s);
        p.scale(m_satz->skala(), m_satz->skala());
        // The image list is emptied before drawing, so setzeDokumentInfo gets only the images of
        // this pass.
        m_satz->vergissBilder();
        Seitenfluss::Fortschritt fortschritt;
        if (m_fortschritt)
            fortschritt = [this](double anteil) { melde(0.5 + anteil / 2); };
        m_fluss->zeichne(p, [this] { m_writer->newPage(); }, fortschritt);
        // The painter is ended before the buffer is read, so the writer has finished the file in
        // it.
        p.end();
    }
    return setzeDokumentInfo(m_puffer.data(), m_info.autor, m_info.erstellt, m_satz->gezeichneteBilder());
}
