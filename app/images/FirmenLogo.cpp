/*
 * Shows the firm's logo in a fixed square. A RepoBuilder reads the setting "firma_logo" and hands
 * each value to _zeige. _zeige resolves it to a stored file or the bundled logo, decodes it at
 * device pixel size and records which source won. paintEvent paints nothing while loading, the
 * outlined symbol when nothing decoded, and otherwise the image covering the rounded square.
 */
#include "FirmenLogo.h"

#include "Bildmalen.h"
#include "Icon.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Thema.h"

#include <QFile>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The logo paints itself; the loader above it is transparent and shows only its spinner.
FirmenLogo::FirmenLogo(qreal size, qreal radius, QWidget *parent) : QWidget(parent), m_size(size), m_radius(radius)
{
    setFixedSize(qCeil(size), qCeil(size));
    setAccessibleName(u"Firmenlogo"_s);
    auto *lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    auto *inhalt = new QWidget;
    inhalt->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The loader's callback is what drives _zeige; until it first fires, m_quelle stays Laedt.
    m_loader = new RepoBuilder<QString>([] { return Repo::i().einstellung(u"firma_logo"_s); }, inhalt,
                                        [this](const QString &wert) { _zeige(wert); });
    m_loader->setAttribute(Qt::WA_TransparentForMouseEvents);
    lage->addWidget(m_loader);
}

QSize FirmenLogo::sizeHint() const { return {qCeil(m_size), qCeil(m_size)}; }

void FirmenLogo::_zeige(const QString &einstellung)
{
    // An empty setting, an unresolvable name or a vanished file all fall back to the bundled logo
    // resource.
    const std::optional<QString> pfad = einstellung.isEmpty() ? std::nullopt : Repo::i().bildVollpfad(einstellung);
    const QString quelle = pfad && QFile::exists(*pfad) ? *pfad : u":/assets/logo.png"_s;
    // Decodes again only when the source changes, or on the first value while still loading. A
    // repeated value reuses m_bild.
    if (quelle != m_pfad || m_quelle == Quelle::Laedt) {
        m_pfad = quelle;
        // Decoded at physical pixels: a 48 px logo at ratio 2 asks vorschau for side 96.
        m_bild = Bildmalen::vorschau(quelle, qCeil(m_size * devicePixelRatioF()));
    }
    // Any source that fails to decode, the bundled logo included, ends in Ersatz. A leading ':'
    // marks a Qt resource path.
    if (m_bild.isNull())
        m_quelle = Quelle::Ersatz;
    else
        m_quelle = quelle.startsWith(u':') ? Quelle::AppLogo : Quelle::Datei;
    update();
}

void FirmenLogo::paintEvent(QPaintEvent *)
{
    // Nothing is painted until the first setting value arrives, so the loader's spinner shows
    // alone.
    if (m_quelle == Quelle::Laedt)
        return;
    QPainter p(this);
    const QRectF feld(0, 0, m_size, m_size);
    if (m_quelle == Quelle::Ersatz) {
        // The symbol takes 80 % of the square, centred. At size 60 that is 48 px, offset 6, with a
        // stroke width of max(1, 60/30) = 2.
        const qreal seite = 0.8 * m_size;
        Icon::maleUmriss(p, QRectF((m_size - seite) / 2, (m_size - seite) / 2, seite, seite), Icon::homeWork,
                         Thema::i().rollen().primary, qMax(1.0, m_size / 30));
        return;
    }
    Bildmalen::maleDeckend(p, feld, m_radius, m_bild);
}
