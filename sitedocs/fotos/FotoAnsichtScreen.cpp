/*
 * Shows site photos one at a time on a black ground. The top bar has back, "n / total", note,
 * share and delete. Below it is the photo page, either a zoomable image or a broken-image sign,
 * with the note and date underneath. Once no photos remain, an empty hint is shown instead. _zeige
 * rebuilds the page from m_fotos and m_index, and every change of either calls it again. Pages
 * turn with arrow keys or with a sideways drag caught by the event filter. Note edits and
 * deletions are stored in Repo first, and change the local list only if the screen is still
 * visible.
 */
#include "FotoAnsichtScreen.h"

#include "Bildmalen.h"
#include "Dialoge.h"
#include "DokuSymbole.h"
#include "Format.h"
#include "Icon.h"
#include "Klartext.h"
#include "LeerHinweis.h"
#include "Navigation.h"
#include "NotizDialog.h"
#include "Repo.h"
#include "SymbolKnopf.h"
#include "TeilenOderSpeichern.h"
#include "ZoomBild.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// 0.54 × 255 = 137.7, which rounds to alpha 138.
const QColor weiss54(255, 255, 255, qRound(255 * 0.54));

QToolButton *leistenKnopf(char32_t glyph, const QString &tooltip)
{
    auto *k = new SymbolKnopf;
    // White on the black ground, its focus ring with it.
    k->setStyleSheet(u"QToolButton { color: white; }"_s);
    k->setIcon(Icon::icon(glyph, QColor(Qt::white)));
    k->setIconSize(QSize(24, 24));
    k->setFixedSize(48, 48);
    k->setAutoRaise(true);
    k->setToolTip(tooltip);
    k->setAccessibleName(tooltip);
    return k;
}

QLabel *weisserText(int pixel, QFont::Weight gewicht, const QColor &farbe)
{
    QLabel *l = klartextLabel(QString());
    QFont f = l->font();
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, farbe);
    l->setPalette(pal);
    l->setStyleSheet(u"color: %1; background: transparent;"_s.arg(farbe.name(QColor::HexArgb)));
    return l;
}

// The broken-image sign of a photo whose file is missing or holds no picture.
class KaputtesBild : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        Icon::male(p, QRectF(width() / 2.0 - 24, height() / 2.0 - 24, 48, 48), DokuSymbole::bildKaputt, weiss54);
    }
};

std::optional<QString> vorhandenerPfad(const BaustellenFoto &f)
{
    // A photo counts as present only if Repo gives a path, the file exists and Bildmalen can read
    // it. Otherwise the broken-image sign is shown.
    const auto pfad = Repo::i().bildVollpfad(f.datei);
    if (pfad && QFile::exists(*pfad) && Bildmalen::lesbar(*pfad))
        return pfad;
    return std::nullopt;
}

} // namespace

FotoAnsichtScreen::FotoAnsichtScreen(const QList<BaustellenFoto> &fotos, int startIndex, QWidget *parent)
    : QWidget(parent), m_fotos(fotos)
{
    setObjectName(u"FotoAnsicht"_s);
    // The arrow keys turn the pages from anywhere on it; a Tab stop of its own it would show nothing as.
    setFocusPolicy(Qt::ClickFocus);
    // The start index is clamped to the list. Start 7 with 5 photos shows index 4, and an empty
    // list uses 0.
    m_index = m_fotos.isEmpty() ? 0 : qBound(0, startIndex, int(m_fotos.size()) - 1);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto *leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 8, 8, 8);
    leiste->setSpacing(4);
    QToolButton *zurueck = leistenKnopf(Icon::arrowBack, u"Zurück"_s);
    zurueck->setObjectName(u"Zurueck"_s);
    connect(zurueck, &QToolButton::clicked, this, [this] { schliesseSeite(this); });
    leiste->addWidget(zurueck);
    leiste->addSpacing(8);
    m_titel = weisserText(16, QFont::Normal, Qt::white);
    m_titel->setWordWrap(false);
    m_titel->setObjectName(u"Titel"_s);
    leiste->addWidget(m_titel, 1);
    m_notiz = leistenKnopf(DokuSymbole::notizBearbeiten, u"Notiz bearbeiten"_s);
    m_teilen = leistenKnopf(Icon::share, u"Teilen"_s);
    m_loeschen = leistenKnopf(Icon::deleteOutline, u"Löschen"_s);
    connect(m_notiz, &QToolButton::clicked, this, &FotoAnsichtScreen::_notizBearbeiten);
    connect(m_teilen, &QToolButton::clicked, this, &FotoAnsichtScreen::_teilen);
    connect(m_loeschen, &QToolButton::clicked, this, &FotoAnsichtScreen::_loeschen);
    for (QToolButton *k : {m_notiz, m_teilen, m_loeschen})
        leiste->addWidget(k);
    spalte->addLayout(leiste);

    m_stapel = new QStackedWidget;
    m_seite = new QWidget;
    auto *seite = new QVBoxLayout(m_seite);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->setSpacing(0);
    m_flaeche = new QWidget;
    m_flaeche->setObjectName(u"Seiten"_s);
    auto *flaeche = new QVBoxLayout(m_flaeche);
    flaeche->setContentsMargins(0, 0, 0, 0);
    // Filtering the page area as well as the image lets a drag over the broken-image sign turn
    // pages too.
    m_flaeche->installEventFilter(this);
    seite->addWidget(m_flaeche, 1);
    m_streifen = new QWidget;
    m_streifen->setObjectName(u"Streifen"_s);
    auto *streifen = new QVBoxLayout(m_streifen);
    streifen->setContentsMargins(16, 12, 16, 16);
    streifen->setSpacing(4);
    m_notizText = weisserText(15, QFont::DemiBold, Qt::white);
    m_notizText->setObjectName(u"Notiz"_s);
    m_datum = weisserText(12, QFont::Normal, weiss54);
    m_datum->setObjectName(u"Datum"_s);
    streifen->addWidget(m_notizText);
    streifen->addWidget(m_datum);
    seite->addWidget(m_streifen);
    m_stapel->addWidget(m_seite);
    auto *leer = new LeerHinweis(DokuSymbole::foto, u"Keine Fotos mehr"_s);
    leer->setAutoFillBackground(true);
    m_leer = leer;
    m_stapel->addWidget(m_leer);
    spalte->addWidget(m_stapel, 1);
    _zeige();
}

QString FotoAnsichtScreen::titel() const { return m_titel->text(); }

void FotoAnsichtScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The ground is black only while photos remain. The empty hint sits on the normal window
    // colour.
    p.fillRect(rect(), m_fotos.isEmpty() ? palette().color(QPalette::Window) : QColor(Qt::black));
}

void FotoAnsichtScreen::_zeige()
{
    const bool leer = m_fotos.isEmpty();
    // With no photos the note, share and delete buttons are hidden, because there is nothing for
    // them to act on.
    for (QToolButton *k : {m_notiz, m_teilen, m_loeschen})
        k->setVisible(!leer);
    if (leer) {
        m_titel->clear();
        m_stapel->setCurrentWidget(m_leer);
        update();
        return;
    }
    const BaustellenFoto &f = m_fotos[m_index];
    // Index 2 of 5 photos shows "3 / 5".
    m_titel->setText(u"%1 / %2"_s.arg(m_index + 1).arg(m_fotos.size()));
    // A photo with an empty file name cannot be shared.
    m_teilen->setEnabled(!f.datei.isEmpty());

    QLayout *flaeche = m_flaeche->layout();
    // The old page may be the one whose event turned the page: it goes once that event is done.
    while (QLayoutItem *alt = flaeche->takeAt(0)) {
        if (QWidget *w = alt->widget()) {
            w->hide();
            // The old page drops its filter, so its remaining events no longer reach eventFilter.
            w->removeEventFilter(this);
            w->deleteLater();
        }
        delete alt;
    }
    // m_bild is cleared before the new page is built, so a broken-image page is treated as
    // unzoomed in eventFilter.
    m_bild = nullptr;
    QWidget *seite;
    if (const auto pfad = vorhandenerPfad(f)) {
        m_bild = new ZoomBild(*pfad);
        // The screen reader hears the note, or "Foto n" when there is no note.
        m_bild->setAccessibleName(f.notiz.isEmpty() ? u"Foto %1"_s.arg(m_index + 1) : f.notiz);
        m_bild->installEventFilter(this);
        seite = m_bild;
    } else {
        seite = new KaputtesBild;
        seite->setObjectName(u"KaputtesBild"_s);
        seite->setAccessibleName(u"Foto nicht gefunden"_s);
    }
    flaeche->addWidget(seite);
    m_notizText->setText(f.notiz);
    m_notizText->setVisible(!f.notiz.isEmpty());
    m_datum->setText(formatDatum(f.datum));
    m_stapel->setCurrentWidget(m_seite);
}

void FotoAnsichtScreen::blaettern(int schritt)
{
    const int neu = m_index + schritt;
    // Stepping past either end does nothing, and there is no wrap-around.
    if (neu < 0 || neu >= m_fotos.size())
        return;
    m_index = neu;
    _zeige();
}

void FotoAnsichtScreen::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        schliesseSeite(this);
        return;
    case Qt::Key_Left:
        blaettern(-1);
        return;
    case Qt::Key_Right:
        blaettern(1);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// A sideways drag over an unzoomed photo (mouse, or a finger through its mouse events) turns the page.
bool FotoAnsichtScreen::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt != m_bild && objekt != m_flaeche)
        return QWidget::eventFilter(objekt, e);
    // A zoom up to 1.001 still counts as unzoomed, to allow for rounding. With no image, as on the
    // broken-image sign, the page always counts as unzoomed.
    const bool unverschoben = !m_bild || m_bild->zoom() <= 1.001;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        // Only a left press on an unzoomed photo arms the swipe. Any other press disarms it.
        m_wischt = m->button() == Qt::LeftButton && unverschoben;
        m_wischStart = m->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (!m_wischt || m->button() != Qt::LeftButton)
            break;
        m_wischt = false;
        const QPoint weg = m->globalPosition().toPoint() - m_wischStart;
        // The drag must exceed max(48, width/6) sideways and be more than twice its vertical part.
        // At width 600 the limit is 100, so a drag of (−130, 40) turns to the next photo.
        if (std::abs(weg.x()) > qMax(48, width() / 6) && std::abs(weg.x()) > 2 * std::abs(weg.y())) {
            blaettern(weg.x() < 0 ? 1 : -1);
            // Returning true swallows the release, so the image never sees it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objekt, e);
}

void FotoAnsichtScreen::_notizBearbeiten()
{
    if (m_fotos.isEmpty())
        return;
    // The photo is copied, because the list may change before the dialog answers.
    const BaustellenFoto foto = m_fotos[m_index];
    QPointer<FotoAnsichtScreen> ansicht(this);
    _notizDialog(this, foto.notiz, [ansicht, foto](const std::optional<QString> &notiz) {
        if (!notiz)
            return;
        BaustellenFoto neu = foto;
        neu.notiz = *notiz;
        // If saving fails, the callback ends and the screen stays as it was.
        try {
            Repo::i().speichereBaustellenFoto(neu);
        } catch (const std::exception &) {
            return;
        }
        // The local list is touched only if the screen still exists and is visible.
        if (!ansicht || !ansicht->isVisible())
            return;
        // The photo is found by comparing with its old value, since its position may have moved
        // meanwhile.
        const qsizetype i = ansicht->m_fotos.indexOf(foto);
        if (i < 0)
            return;
        ansicht->m_fotos[i] = neu;
        // The page is redrawn only if the edited photo is the one on screen.
        if (i == ansicht->m_index)
            ansicht->_zeige();
    });
}

void FotoAnsichtScreen::_teilen()
{
    if (m_fotos.isEmpty())
        return;
    const BaustellenFoto &f = m_fotos[m_index];
    const auto pfad = Repo::i().bildVollpfad(f.datei);
    // Without a full path there is nothing to share, so the press does nothing.
    if (!pfad)
        return;
    try {
        teileOderSpeichere(this, {*pfad}, f.notiz);
    } catch (const std::exception &) {
        // Nothing is shown on success or failure.
    }
}

void FotoAnsichtScreen::_loeschen()
{
    if (m_fotos.isEmpty())
        return;
    const BaustellenFoto foto = m_fotos[m_index];
    QPointer<FotoAnsichtScreen> ansicht(this);
    bestaetigen(this, u"Foto löschen?"_s, u"Das Foto wird endgültig entfernt."_s, u"Löschen"_s,
                [ansicht, foto](bool ja) {
                    if (!ja)
                        return;
                    try {
                        // The photo is removed from Repo first. On failure the list and page stay
                        // unchanged.
                        Repo::i().loescheBaustellenFoto(foto);
                    } catch (const std::exception &) {
                        return;
                    }
                    if (!ansicht || !ansicht->isVisible())
                        return;
                    FotoAnsichtScreen &a = *ansicht;
                    const qsizetype i = a.m_fotos.indexOf(foto);
                    if (i >= 0)
                        a.m_fotos.removeAt(i);
                    // The index is pulled back to the new end. Deleting the third of 3 photos at
                    // index 2 leaves 2 photos shown at index 1.
                    if (a.m_index >= a.m_fotos.size())
                        a.m_index = qMax(0, int(a.m_fotos.size()) - 1);
                    a._zeige();
                    // When the last photo is deleted, _zeige has already switched to the empty
                    // hint, and then the screen closes.
                    if (a.m_fotos.isEmpty())
                        schliesseSeite(&a);
                });
}
