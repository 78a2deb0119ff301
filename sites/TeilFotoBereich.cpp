/*
 * Builds the photo area of a part's page. The stored file name is turned into a full path and kept
 * only if the file exists. With a photo the area shows it at full width, opening it full screen on
 * a tap, and offers to change or remove it; without one it shows the part's picture and offers to
 * add a photo. Both changes go through the repo, and the callbacks keep the window and a copy of
 * the part rather than this area.
 */
#include "TeilFotoBereich.h"

#include "Bildmalen.h"
#include "Bildwahl.h"
#include "Dialoge.h"
#include "FotoAnsicht.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Navigation.h"
#include "Repo.h"
#include "TeilBild.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The photo cut to fill its width at a fixed height, with rounded corners.
class FotoFlaeche : public QWidget
{
public:
    FotoFlaeche(const QString &pfad, std::function<void()> tippen) : m_pfad(pfad), m_tippen(std::move(tippen))
    {
        // A fixed height over the whole available width; the photo is cropped to fill it.
        setFixedHeight(220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        // Focusable, so keyboard users can tab to the photo and open it with Enter or Space.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Decoded once at a size that covers the widest page.
        const QImage bild = Bildmalen::vorschau(m_pfad, 600);
        if (!bild.isNull())
            Bildmalen::maleDeckend(p, QRectF(rect()), 16, bild);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Only a release inside the widget opens the photo, so dragging off before letting go does
        // nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_tippen();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Other keys go to QWidget, so focus navigation keeps working.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            m_tippen();
        else
            QWidget::keyPressEvent(e);
    }

private:
    QString m_pfad;
    std::function<void()> m_tippen;
};

} // namespace

TeilFotoBereich::TeilFotoBereich(const Teil &teil, QWidget *parent) : QWidget(parent), m_teil(teil)
{
    // A stored name whose file is gone counts as no photo: the part's picture, "Foto hinzufügen"
    // and no remove button.
    if (const std::optional<QString> pfad = Repo::i().bildVollpfad(teil.bild_datei); pfad && QFile::exists(*pfad))
        m_pfad = pfad;

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    if (m_pfad) {
        const QString pfad = *m_pfad;
        const QString titel = teil.kuerzel;
        // Path and code are copied into the callback, which only needs this as the parent for
        // opening the full-screen view.
        m_foto = new FotoFlaeche(pfad, [this, pfad, titel] { oeffneSeite(this, new FotoAnsicht(pfad, titel)); });
        m_foto->setAccessibleName(u"Foto von "_s + teil.name);
        m_foto->setToolTip(Knoepfe::klartextTooltip(u"Foto vergrößern"_s));
        spalte->addWidget(m_foto);
    } else {
        m_foto = new TeilBild(teil, 160, 16);
        spalte->addWidget(m_foto, 0, Qt::AlignHCenter);
    }

    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addStretch();
    m_fotoKnopf = Knoepfe::text(m_pfad ? u"Foto ändern"_s : u"Foto hinzufügen"_s);
    m_fotoKnopf->setIcon(Icon::icon(Icon::photoCamera, [](const FarbRollen &r) { return r.primary; }));
    knoepfe->addWidget(m_fotoKnopf);
    connect(m_fotoKnopf, &QPushButton::clicked, this, &TeilFotoBereich::_waehle);
    // The remove button exists only with a photo; otherwise m_entfernen stays null.
    if (m_pfad) {
        m_entfernen = Knoepfe::text(u"Foto entfernen"_s);
        m_entfernen->setIcon(Icon::icon(Icon::deleteOutline, [](const FarbRollen &r) { return r.primary; }));
        knoepfe->addWidget(m_entfernen);
        connect(m_entfernen, &QPushButton::clicked, this, &TeilFotoBereich::_entferne);
    }
    knoepfe->addStretch();
    spalte->addLayout(knoepfe);
}

void TeilFotoBereich::_waehle()
{
    // The area is rebuilt with every change; the choice goes on from the window, which stays.
    const Teil teil = m_teil;
    // The window is guarded, as it may close while the picker is open.
    QPointer<QWidget> fenster = window();
    waehleTeilBild(window(), [fenster, teil](const BildWahl &wahl) {
        // A cancelled choice, with no file, changes nothing.
        if (wahl.datei)
            mitFehlerSnack(fenster, [&] { Repo::i().setzeTeilBild(teil, wahl.datei); });
    });
}

void TeilFotoBereich::_entferne()
{
    const Teil teil = m_teil;
    QPointer<QWidget> fenster = window();
    bestaetigen(window(), u"Foto entfernen?"_s, u"Das Foto wird gelöscht, das Teil bleibt bestehen."_s,
                u"Entfernen"_s, [fenster, teil](bool ja) {
                    if (ja)
                        mitFehlerSnack(fenster, [&] { Repo::i().setzeTeilBild(teil, std::nullopt); });
                });
}
