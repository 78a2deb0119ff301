/*
 * Builds the sketch editor's bottom bar and keeps it in step with SkizzeEditorModell in both
 * directions. A click or keyboard toggle on a tool, colour or snap button calls the model's
 * setter. Every veraendert signal from the model and every theme change runs _folge, which sets
 * checked and enabled states from the model with the buttons' signals blocked, so that echo never
 * reaches the model again. Undo goes straight to the model, while "Alles löschen" only emits
 * allesLoeschenGewuenscht and leaves the clearing to whoever connects it.
 */
#include "SkizzenWerkzeugleiste.h"

#include "Icon.h"
#include "Karte.h"
#include "Knoepfe.h"
#include "SkizzenSymbole.h"
#include "Thema.h"
#include "Umschalter.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A tool: its symbol above its label, on primary container while chosen.
class WerkzeugKnopf : public QAbstractButton
{
public:
    // Checkable and auto-exclusive, so among tool buttons sharing one parent widget, checking one
    // unchecks the rest. Those then emit toggled(false), which the toolbar's handler ignores.
    WerkzeugKnopf(char32_t glyph, const QString &text, QWidget *parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setText(text);
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The fixed height of 56 fits what paintEvent draws: a 24-pixel symbol from y 6 to 30 and an
    // 18-pixel text row from y 32 to 50. The width may shrink to 40, where the label gets elided.
    QSize sizeHint() const override { return {52, 56}; }
    QSize minimumSizeHint() const override { return {40, 56}; }

protected:
    // Layers go in this order: the chosen fill, then a translucent overlay in the foreground
    // colour (0.12 while pressed, otherwise 0.08 under the mouse), then the focus ring for
    // keyboard focus only, then symbol and label in that same foreground colour.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const QColor vorne = isChecked() ? r.onPrimaryContainer : r.onSurfaceVariant;
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
        if (isChecked())
            p.fillPath(form, r.primaryContainer);
        if (isDown())
            p.fillPath(form, mitDeckkraft(vorne, 0.12));
        else if (underMouse())
            p.fillPath(form, mitDeckkraft(vorne, 0.08));
        if (tastaturFokus(this))
            maleFokusRing(p, form.boundingRect(), 12, vorne);
        Icon::male(p, QRectF(width() / 2.0 - 12, 6, 24, 24), m_glyph, vorne);
        QFont f = font();
        f.setPixelSize(11);
        f.setWeight(isChecked() ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        p.setPen(vorne);
        // The label row is inset 2 pixels on each side, and longer text is cut with an ellipsis to
        // fit. For example, a 52-pixel button leaves 48 pixels for the text.
        const QRectF zeile(2, 32, width() - 4, 18);
        p.drawText(zeile, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, int(zeile.width())));
    }

private:
    char32_t m_glyph;
};

// A colour for new elements: a disc, ringed in primary while chosen.
class FarbKnopf : public QAbstractButton
{
public:
    // The qint64 is read as a 32-bit ARGB value through QRgb. The toolbar compares this same value
    // with the model's farbe.
    FarbKnopf(qint64 argb, const QString &name, QWidget *parent) : QAbstractButton(parent), m_farbe(QColor::fromRgba(QRgb(argb)))
    {
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(u"Farbe "_s + name);
        setToolTip(name);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        const QPointF mitte = QRectF(rect()).center();
        // The theme's outline rather than translucent black: that one vanishes around the black disc on a
        // dark toolbar.
        p.setPen(isChecked() ? QPen(r.primary, 3) : QPen(r.outline, 1));
        p.setBrush(m_farbe);
        p.drawEllipse(mitte, isChecked() ? 12.5 : 12, isChecked() ? 12.5 : 12);
        if (tastaturFokus(this))
            maleFokusRing(p, QRectF(rect()), width() / 2.0, r.onSurface);
    }

private:
    QColor m_farbe;
};

// Pairs a model tool with its symbol and label. The list built in the constructor fixes the
// buttons' order.
struct WerkzeugArt
{
    _Werkzeug werkzeug;
    char32_t glyph;
    QString text;
};

} // namespace

// Built once on the first call and then shared. The constructor pairs entry i with the i-th colour
// name, and _folge finds the model's colour here by value, so order and values decide which disc
// is ticked.
const QList<qint64> &SkizzenWerkzeugleiste::farben()
{
    static const QList<qint64> f{0xFF1A1A1A, 0xFFE8630A, 0xFFC62828, 0xFF1565C0, 0xFF2E7D32};
    return f;
}

SkizzenWerkzeugleiste::SkizzenWerkzeugleiste(SkizzeEditorModell *modell, QWidget *parent)
    : QWidget(parent), m_modell(modell)
{
    setObjectName(u"Werkzeugleiste"_s);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 6, 8, 6);
    spalte->setSpacing(4);

    auto *werkzeuge = new QWidget;
    auto *reihe = new QHBoxLayout(werkzeuge);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(2);
    // This order must follow the _Werkzeug values: _folge and werkzeugKnopf both treat the button
    // at index i as the tool whose enum value is i.
    const QList<WerkzeugArt> arten{
        {_Werkzeug::wand, SkizzenSymbole::wand, u"Wand"_s},     {_Werkzeug::punkt, SkizzenSymbole::punkt, u"Punkt"_s},
        {_Werkzeug::mass, SkizzenSymbole::mass, u"Maß"_s},      {_Werkzeug::frei, SkizzenSymbole::frei, u"Frei"_s},
        {_Werkzeug::text, SkizzenSymbole::text, u"Text"_s},     {_Werkzeug::ansicht, SkizzenSymbole::ansicht, u"Ansicht"_s},
        {_Werkzeug::radieren, Icon::deleteOutline, u"Löschen"_s},
    };
    for (const WerkzeugArt &art : arten) {
        auto *k = new WerkzeugKnopf(art.glyph, art.text, werkzeuge);
        k->setObjectName(werkzeugText(art.werkzeug));
        // On the checked state, so the keyboard and screen readers choose a tool as a click does.
        connect(k, &QAbstractButton::toggled, this, [this, w = art.werkzeug](bool an) {
            // Only a switch to a different tool reaches the model. The toggled(false) of the
            // button losing the check does nothing.
            if (an && m_modell->werkzeug != w)
                m_modell->setzeWerkzeug(w);
        });
        reihe->addWidget(k, 1);
        m_werkzeuge.append(k);
    }
    spalte->addWidget(werkzeuge);

    m_hinweis = new QLabel(u"Punkt/Text ziehen zum Verschieben · antippen sperrt/entsperrt · "
                           u"Rechtsklick bzw. lang drücken = Menü"_s);
    m_hinweis->setObjectName(u"PunktHinweis"_s);
    m_hinweis->setTextFormat(Qt::PlainText);
    m_hinweis->setWordWrap(true);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setContentsMargins(8, 4, 8, 4);
    // Background filling is needed for the Window colour that _folge puts in the label's palette
    // to show at all.
    m_hinweis->setAutoFillBackground(true);
    QFont klein = m_hinweis->font();
    klein.setPixelSize(12);
    m_hinweis->setFont(klein);
    spalte->addWidget(m_hinweis);
    spalte->addWidget(trenner());

    auto *unten = new QHBoxLayout;
    unten->setSpacing(2);
    auto *farbZeile = new QWidget;
    auto *farbReihe = new QHBoxLayout(farbZeile);
    farbReihe->setContentsMargins(0, 0, 0, 0);
    farbReihe->setSpacing(0);
    const QStringList namen{u"Schwarz"_s, u"Orange"_s, u"Rot"_s, u"Blau"_s, u"Grün"_s};
    // Indexes farben() and namen together, so both lists must keep the same length and order.
    for (qsizetype i = 0; i < farben().size(); ++i) {
        auto *k = new FarbKnopf(farben()[i], namen[i], farbZeile);
        connect(k, &QAbstractButton::toggled, this, [this, argb = farben()[i]](bool an) {
            if (an && m_modell->farbe != argb)
                m_modell->setzeFarbe(argb);
        });
        farbReihe->addWidget(k);
        m_farben.append(k);
    }
    unten->addWidget(farbZeile);
    unten->addStretch(1);

    const QString fangText = u"Winkel einrasten (45°-Schritte)"_s;
    auto *fangSymbol = new QLabel;
    fangSymbol->setPixmap(Icon::icon(SkizzenSymbole::winkel).pixmap(20, 20));
    fangSymbol->setToolTip(Knoepfe::klartextTooltip(fangText));
    fangSymbol->setAccessibleName(fangText);
    unten->addWidget(fangSymbol);
    m_winkelFang = new Umschalter;
    m_winkelFang->setObjectName(u"WinkelFang"_s);
    m_winkelFang->setToolTip(Knoepfe::klartextTooltip(fangText));
    m_winkelFang->setAccessibleName(fangText);
    // The switch follows the model both ways. The comparison keeps a toggle that already matches
    // the model from calling the setter.
    connect(m_winkelFang, &QAbstractButton::toggled, this, [this](bool an) {
        if (m_modell->winkelFang != an)
            m_modell->setzeWinkelFang(an);
    });
    unten->addWidget(m_winkelFang);
    unten->addSpacing(4);

    m_rueckgaengig = Knoepfe::icon(SkizzenSymbole::rueckgaengig, u"Rückgängig"_s);
    // Undo goes straight to the model. _folge enables the button from kannRueckgaengig.
    connect(m_rueckgaengig, &QToolButton::clicked, m_modell, &SkizzeEditorModell::_undo);
    unten->addWidget(m_rueckgaengig);
    m_allesLoeschen = Knoepfe::icon(SkizzenSymbole::leeren, u"Alles löschen"_s);
    // Nothing is cleared here; the click only emits allesLoeschenGewuenscht.
    connect(m_allesLoeschen, &QToolButton::clicked, this, &SkizzenWerkzeugleiste::allesLoeschenGewuenscht);
    unten->addWidget(m_allesLoeschen);
    spalte->addLayout(unten);

    connect(m_modell, &SkizzeEditorModell::veraendert, this, &SkizzenWerkzeugleiste::_folge);
    connect(&Thema::i(), &Thema::geaendert, this, &SkizzenWerkzeugleiste::_folge);
    // Sets the initial state from the model before any signal has arrived.
    _folge();
}

// Copies the model's state into the widgets without feeding it back: each setChecked runs under a
// QSignalBlocker, so the toggled handlers above stay silent.
void SkizzenWerkzeugleiste::_folge()
{
    for (qsizetype i = 0; i < m_werkzeuge.size(); ++i) {
        // Only the model's tool is checked, and auto-exclusivity unchecks the previous one. Every
        // button is repainted because its colours come from the theme.
        if (i == int(m_modell->werkzeug)) {
            const QSignalBlocker still(m_werkzeuge[i]);
            m_werkzeuge[i]->setChecked(true);
        }
        m_werkzeuge[i]->update();
    }
    // indexOf gives -1 for a colour that is not in farben(). Then no index matches and all colour
    // buttons end up unticked.
    const qsizetype farbe = farben().indexOf(m_modell->farbe);
    for (qsizetype i = 0; i < m_farben.size(); ++i) {
        const QSignalBlocker still(m_farben[i]);
        // Auto-exclusive buttons cannot all be off; another colour from elsewhere unticks them like this.
        m_farben[i]->setAutoExclusive(false);
        m_farben[i]->setChecked(i == farbe);
        m_farben[i]->setAutoExclusive(true);
    }
    {
        const QSignalBlocker still(m_winkelFang);
        m_winkelFang->setChecked(m_modell->winkelFang);
    }
    // The hint shows only with the point tool. Its colours are set here too because a theme change
    // also calls _folge.
    m_hinweis->setVisible(m_modell->werkzeug == _Werkzeug::punkt);
    const FarbRollen &r = Thema::i().rollen();
    QPalette pal = m_hinweis->palette();
    pal.setColor(QPalette::Window, r.secondaryContainer);
    pal.setColor(QPalette::WindowText, r.onSecondaryContainer);
    m_hinweis->setPalette(pal);
    m_rueckgaengig->setEnabled(m_modell->kannRueckgaengig());
    // Clearing is offered only while the sketch has elements.
    m_allesLoeschen->setEnabled(!m_modell->elemente.isEmpty());
    update();
}

// Fills the bar with the surface container colour and draws a 1-pixel line along the top in the
// shadow colour at 12 % opacity.
void SkizzenWerkzeugleiste::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const FarbRollen &r = Thema::i().rollen();
    p.fillRect(rect(), r.surfaceContainer);
    // The raised edge towards the canvas.
    p.fillRect(QRect(0, 0, width(), 1), mitDeckkraft(r.shadow, 0.12));
}
