#include "LagerFilterLeiste.h"

#include "Bedienzugang.h"
#include "Chip.h"
#include "Icon.h"
#include "KategorieIcon.h"
#include "Teil.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

LagerFilterLeiste::LagerFilterLeiste(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedHeight(48);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(u"Filter"_s);

    auto *zeile = new QWidget;
    zeile->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);

    auto chip = [&](const QString &text) {
        auto *c = new Chip(text, Chip::Art::Auswahl);
        c->installEventFilter(this);
        layout->addWidget(c);
        m_chips << c;
        // Tapped, it is where the keyboard comes back to.
        connect(c, &Chip::clicked, this, [this, c] { _setzeStopp(c); });
        return c;
    };
    m_alle = chip(u"Alle"_s);
    Zugang::alsEinzelwahl(m_alle);
    connect(m_alle, &Chip::clicked, this, &LagerFilterLeiste::alleGewaehlt);
    m_nachbestellen = chip(u"Nachbestellen"_s);
    // The cart keeps the error colour while the chip is off.
    m_nachbestellen->setzeIconMaler([chip = m_nachbestellen](QPainter &p, const QRectF &feld, const QColor &) {
        const FarbRollen &r = Thema::i().rollen();
        Icon::male(p, QRectF(feld.center().x() - 8, feld.center().y() - 8, 16, 16), u"shopping_cart"_s,
                   chip->isChecked() ? r.onSecondaryContainer : r.error);
    });
    connect(m_nachbestellen, &Chip::clicked, this, &LagerFilterLeiste::nachbestellenGewaehlt);
    for (const Kategorie &k : kategorien()) {
        Chip *c = chip(k.label);
        const QString schluessel = k.schluessel;
        c->setzeIconMaler([schluessel](QPainter &p, const QRectF &feld, const QColor &farbe) {
            KategorieIcon::male(p, QRectF(feld.center().x() - 8, feld.center().y() - 8, 16, 16), schluessel, farbe);
        });
        connect(c, &Chip::clicked, this, [this, schluessel] { emit kategorieGewaehlt(schluessel); });
        // One category at a time, or all: "Nachbestellen" goes with either and stays a switch of its own.
        Zugang::alsEinzelwahl(c);
        m_kategorien.append({schluessel, c});
    }
    layout->addStretch();
    setWidget(zeile);
    setzeZustand(std::nullopt, false);
    _setzeStopp(m_alle);
}

void LagerFilterLeiste::_setzeStopp(Chip *chip)
{
    for (Chip *c : std::as_const(m_chips))
        c->setFocusPolicy(c == chip ? Qt::StrongFocus : Qt::NoFocus);
}

Chip *LagerFilterLeiste::kategorie(const QString &schluessel) const
{
    for (const auto &[s, c] : m_kategorien)
        if (s == schluessel)
            return c;
    return nullptr;
}

void LagerFilterLeiste::setzeZustand(const std::optional<QString> &kategorie, bool nurNachbestellen)
{
    m_alle->setChecked(!kategorie && !nurNachbestellen);
    m_nachbestellen->setChecked(nurNachbestellen);
    for (const auto &[s, c] : m_kategorien)
        c->setChecked(kategorie == s);
}

void LagerFilterLeiste::wheelEvent(QWheelEvent *ereignis)
{
    // A mouse wheel turns the row sideways.
    const QPoint delta = ereignis->angleDelta();
    const int schritt = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - schritt / 2);
    ereignis->accept();
}

bool LagerFilterLeiste::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // A chip reached by keyboard scrolls into view.
    if (ereignis->type() == QEvent::FocusIn)
        if (auto *w = qobject_cast<QWidget *>(objekt))
            ensureWidgetVisible(w, 16, 0);
    // The row is one Tab stop, as a tab bar: the arrow keys go from chip to chip, Space or Enter choose.
    if (ereignis->type() == QEvent::KeyPress) {
        const qsizetype hier = m_chips.indexOf(static_cast<Chip *>(objekt));
        qsizetype ziel = -1;
        switch (static_cast<QKeyEvent *>(ereignis)->key()) {
        case Qt::Key_Left:
            ziel = hier - 1;
            break;
        case Qt::Key_Right:
            ziel = hier + 1;
            break;
        case Qt::Key_Home:
            ziel = 0;
            break;
        case Qt::Key_End:
            ziel = m_chips.size() - 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;  // not on to the next Tab stop, as a chip by itself would go
        default:
            return QScrollArea::eventFilter(objekt, ereignis);
        }
        if (hier >= 0 && ziel >= 0 && ziel < m_chips.size()) {
            _setzeStopp(m_chips[ziel]);
            m_chips[ziel]->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return QScrollArea::eventFilter(objekt, ereignis);
}
