/*
 * Builds the sketch editor page and keeps its overlays in step with the SkizzeEditorModell. The
 * constructor reads the stored sketch into the model, sets m_unlesbar when its data cannot be
 * read, and creates the actions, canvas, tool bar, area badge, zoom buttons and wall buttons.
 * Canvas taps and context requests go to the model. Every model change runs _folge, which
 * refreshes the title, badge and wall buttons and then repositions the overlays through
 * _platziere; resizes of the page and of the canvas also run _platziere. A filter on the top
 * window turns the user closing it with unsaved changes into the save question.
 */
#include "SkizzeEditorScreen.h"

#include "AufmassPainter.h"
#include "Dialoge.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "MassDialog.h"
#include "Navigation.h"
#include "SkizzenSymbole.h"
#include "SkizzenWerkzeugleiste.h"
#include "SkizzenZeichenflaeche.h"
#include "Snackbar.h"
#include "TextAbfrage.h"
#include "Zustand.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A zoom button: a white disc raised slightly above the canvas, with a dark symbol.
class RundKnopf : public QAbstractButton
{
public:
    // Fixed at 48×48. Only Tab gives it focus; a click does not.
    RundKnopf(char32_t glyph, const QString &name, QWidget *parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setAccessibleName(name);
        setToolTip(Knoepfe::klartextTooltip(name));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setFixedSize(48, 48);
    }

protected:
    // Three translucent discs of radius 22, 21 and 20, shifted one pixel down, stack into a soft
    // shadow. The disc itself has radius 20 and is centred at (24, 23), so the largest shadow
    // still ends inside the 48 pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF mitte(24, 23);
        p.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 14));
            p.drawEllipse(mitte + QPointF(0, 1), 19.0 + i, 19.0 + i);
        }
        // Pressed is darker than hovered. WA_Hover, set in the constructor, makes hover changes
        // repaint.
        p.setBrush(isDown() ? QColor(0xE8, 0xE8, 0xE8) : underMouse() ? QColor(0xF3, 0xF3, 0xF3) : Qt::white);
        p.drawEllipse(mitte, 20, 20);
        const QColor symbol = QColor::fromRgba(0xFF1A1A1A);
        Icon::male(p, QRectF(mitte.x() - 12, mitte.y() - 12, 24, 24), m_glyph, symbol);
        // The ring appears only for keyboard focus, not after a click.
        if (tastaturFokus(this))
            maleFokusRing(p, QRectF(mitte.x() - 20, mitte.y() - 20, 40, 40), 20, symbol);
    }

private:
    char32_t m_glyph;
};

} // namespace

SkizzeEditorScreen::SkizzeEditorScreen(qint64 baustelleId, std::optional<Skizze> skizze, QWidget *parent)
    : Seite(QString(), parent), m_baustelleId(baustelleId), m_skizze(std::move(skizze)),
      m_modell(new SkizzeEditorModell(this))
{
    setObjectName(u"SkizzeEditor"_s);
    if (m_skizze) {
        m_modell->name = m_skizze->name;
        // When the data cannot be read, the model stays empty and m_unlesbar is set: showEvent
        // reports it, and the first save asks before replacing it.
        if (const std::optional<_SkizzeDoc> doc = _SkizzeDoc::lesen(m_skizze->daten))
            m_modell->elemente = doc->elemente;
        else
            m_unlesbar = true;
    }

    QToolButton *umbenennen = aktion(Icon::icon(SkizzenSymbole::umbenennen), u"Umbenennen"_s);
    connect(umbenennen, &QToolButton::clicked, this, [this] {
        // A cancelled question yields nullopt and leaves the name unchanged.
        _nameAbfragen([this](std::optional<QString> name) {
            if (name)
                m_modell->setzeName(*name);
        });
    });
    QToolButton *teilen = aktion(Icon::icon(SkizzenSymbole::teilen), u"Als Bild teilen"_s);
    connect(teilen, &QToolButton::clicked, this, &SkizzeEditorScreen::_exportPng);
    QToolButton *speichern = aktion(Icon::icon(Icon::check), u"Speichern"_s);
    connect(speichern, &QToolButton::clicked, this, [this] {
        // The snack appears only on success; a failed save reports itself inside _speichern.
        _speichern([this](bool gespeichert) {
            if (gespeichert)
                Snackbar::zeige(this, u"Skizze gespeichert."_s, {}, {}, 4000);
        });
    });
    setzeZurueckAktion([this] { _zurueck(); });

    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    m_flaeche = new SkizzenZeichenflaeche(m_modell);
    // The overlays below are children of the canvas, so every canvas resize must move them; this
    // filter catches those resizes.
    m_flaeche->installEventFilter(this);
    spalte->addWidget(m_flaeche, 1);
    m_leiste = new SkizzenWerkzeugleiste(m_modell);
    spalte->addWidget(m_leiste);
    setzeInhalt(inhalt);

    m_badge = new QLabel(m_flaeche);
    m_badge->setObjectName(u"GesamtFlaeche"_s);
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setStyleSheet(u"background: rgba(255, 248, 225, 242); color: #B26A00; font-weight: 700; font-size: 14px;"
                           u"border-radius: 8px; padding: 6px 10px;"_s);
    m_badge->hide();

    m_zoomSpalte = new QWidget(m_flaeche);
    auto *zoom = new QVBoxLayout(m_zoomSpalte);
    zoom->setContentsMargins(0, 0, 0, 0);
    zoom->setSpacing(6);
    // Zooming in by 1.3 and out by its inverse means one press of each returns to the same zoom.
    const struct
    {
        char32_t glyph;
        QString name;
        std::function<void()> aktion;
    } zoomKnoepfe[] = {
        {Icon::add, u"Vergrößern"_s, [this] { m_modell->_zoomUm(1.3); }},
        {Icon::remove, u"Verkleinern"_s, [this] { m_modell->_zoomUm(1 / 1.3); }},
        {SkizzenSymbole::einpassen, u"Einpassen"_s, [this] { m_modell->_einpassen(m_flaeche->size()); }},
    };
    for (const auto &k : zoomKnoepfe) {
        auto *knopf = new RundKnopf(k.glyph, k.name, m_zoomSpalte);
        connect(knopf, &QAbstractButton::clicked, this, k.aktion);
        zoom->addWidget(knopf);
    }

    m_wandKnoepfe = new QWidget(m_flaeche);
    auto *wand = new QHBoxLayout(m_wandKnoepfe);
    wand->setContentsMargins(0, 0, 0, 0);
    wand->setSpacing(8);
    m_schliessen = Knoepfe::gefuellt(u"Fläche schließen"_s);
    m_schliessen->setIcon(Icon::icon(SkizzenSymbole::flaeche, [](const FarbRollen &r) { return r.onPrimary; }));
    m_schliessen->setIconSize(QSize(18, 18));
    // Errors from the model while closing the wall show as a snack instead of leaving the slot.
    connect(m_schliessen, &QPushButton::clicked, this, [this] { mitFehlerSnack(this, [this] { m_modell->_wandAbschliessen(true); }); });
    wand->addWidget(m_schliessen);
    m_fertig = Knoepfe::tonal(u"Linie fertig"_s);
    connect(m_fertig, &QPushButton::clicked, this, [this] { mitFehlerSnack(this, [this] { m_modell->_wandAbschliessen(false); }); });
    wand->addWidget(m_fertig);
    m_wandKnoepfe->hide();

    connect(m_flaeche, &SkizzenZeichenflaeche::getippt, this, &SkizzeEditorScreen::_tap);
    connect(m_flaeche, &SkizzenZeichenflaeche::kontextGewuenscht, this, &SkizzeEditorScreen::_kontext);
    connect(m_leiste, &SkizzenWerkzeugleiste::allesLoeschenGewuenscht, this, &SkizzeEditorScreen::_alleLoeschen);
    connect(m_modell, &SkizzeEditorModell::veraendert, this, &SkizzeEditorScreen::_folge);
    // Run once so the title and overlays match the model before its first change.
    _folge();
}

void SkizzeEditorScreen::_folge()
{
    setzeTitel(m_modell->name.isEmpty() ? u"Neue Skizze"_s : m_modell->name);
    const double summe = m_modell->gesamtFlaeche();
    // The badge shows only for a positive total area.
    if (summe > 0) {
        const QString text = u"Gesamt "_s + m_modell->gesamtAufmass().text();
        m_badge->setText(text);
        m_badge->setAccessibleName(text);
        m_badge->show();
    } else {
        m_badge->hide();
    }
    // The wall buttons show while a wall is being drawn. Closing it into an area needs at least
    // three points; with two points only "Linie fertig" is enabled.
    m_wandKnoepfe->setVisible(!m_modell->offeneWand.isEmpty());
    m_schliessen->setEnabled(m_modell->offeneWand.size() >= 3);
    _platziere();
}

void SkizzeEditorScreen::_platziere()
{
    const QSize f = m_flaeche->size();
    m_badge->adjustSize();
    m_badge->move(12, 12);
    m_zoomSpalte->adjustSize();
    // The zoom column sits in the bottom right corner, 12 pixels from both edges.
    m_zoomSpalte->move(f.width() - m_zoomSpalte->width() - 12, f.height() - m_zoomSpalte->height() - 12);
    // Above the grid's label, which the painter puts 18 pixels above the bottom left corner.
    m_wandKnoepfe->adjustSize();
    m_wandKnoepfe->move(12, f.height() - m_wandKnoepfe->height() - 26);
}

void SkizzeEditorScreen::resizeEvent(QResizeEvent *ereignis)
{
    Seite::resizeEvent(ereignis);
    _platziere();
}

void SkizzeEditorScreen::showEvent(QShowEvent *ereignis)
{
    Seite::showEvent(ereignis);
    // std::exchange returns the old flag, so the rest runs only on the first show.
    if (std::exchange(m_gezeigt, true))
        return;
    // Filtering the top window is what lets eventFilter see its close event.
    window()->installEventFilter(this);
    // Deferred one event loop pass so the canvas has its laid-out size before the sketch is fitted
    // to it.
    QTimer::singleShot(0, this, [this] {
        m_modell->_einpassen(m_flaeche->size());
        if (m_unlesbar)
            zeigeSnack(this, u"Die gespeicherte Skizze konnte nicht gelesen werden."_s);
    });
}

bool SkizzeEditorScreen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_flaeche && ereignis->type() == QEvent::Resize) {
        _platziere();
    } else if (objekt == window() && ereignis->type() == QEvent::Close && ereignis->spontaneous()
               && m_modell->geaendert) {
        // The user closes the window: the same question as the back arrow. A close by the program
        // itself (the self-update) is not spontaneous and passes.
        ereignis->ignore();
        // The window may be gone by the time the question is answered.
        QPointer<QWidget> fenster = window();
        _frageUndSchliesse([this, fenster] {
            // When the editor is itself the top window, closing it is enough. Otherwise the page
            // is removed first and then the window is closed. Both closes come from the program,
            // are not spontaneous, and so pass this filter.
            if (fenster == this) {
                close();
                return;
            }
            schliesseSeite(this);
            if (fenster)
                fenster->close();
        });
        return true;
    }
    return Seite::eventFilter(objekt, ereignis);
}

void SkizzeEditorScreen::_tap(const QPointF &s)
{
    mitFehlerSnack(this, [&] {
        // From the tap, the model decides whether it needs a text, a measurement or nothing from
        // the user.
        switch (m_modell->_tap(s)) {
        case Nachfrage::text: {
            // The world point is taken now, so the text lands where the tap was even if the view
            // changes while the question is open.
            const QPointF w = m_modell->_schirmZuWelt(s);
            frageText(this, {u"Notiz / Maß"_s, QString(), u"z. B. Tür 90, Fenster …"_s, QString()},
                      [this, w](std::optional<QString> text) {
                          if (text)
                              m_modell->_textSetzen(w, *text);
                      });
            break;
        }
        case Nachfrage::mass:
            _massSetzen(s);
            break;
        case Nachfrage::keine:
            break;
        }
    });
}

void SkizzeEditorScreen::_kontext(const QPoint &global, const QPointF &lokal)
{
    const std::optional<KontextZiel> ziel = m_modell->kontextZiel(lokal);
    // No element under the point means no menu.
    if (!ziel)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(u"SkizzenKontext"_s);
    // The menu frees itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Says what the entries act on.
    menu->setAccessibleName(ziel->art == KontextZiel::Text    ? u"Textfeld"_s
                            : ziel->art == KontextZiel::Punkt ? u"Eckpunkt"_s
                                                              : u"Wandsegment"_s);
    for (const KontextEintrag &e : m_modell->kontextEintraege(*ziel))
        menu->addAction(Knoepfe::woertlich(e.text))->setData(e.wert);
    // The menu belongs to the editor: closing the editor takes it, and its choice, along.
    connect(menu, &QMenu::triggered, this, [this, ziel = *ziel, lokal](QAction *aktion) {
        // Each entry carries a code. "txt" and "mass" need a question first; any other code goes
        // straight to the model.
        const QString wert = aktion->data().toString();
        mitFehlerSnack(this, [&] {
            if (wert == u"txt") {
                // The text question is prefilled with the element's current text.
                frageText(this, {u"Text bearbeiten"_s, QString(), QString(), m_modell->elemente.value(ziel.element).text},
                          [this, element = ziel.element](std::optional<QString> text) {
                              if (text)
                                  m_modell->textAendern(element, *text);
                          });
            } else if (wert == u"mass") {
                _massSetzen(lokal);
            } else {
                m_modell->kontextAusfuehren(ziel, wert);
            }
        });
    });
    menu->popup(global);
}

void SkizzeEditorScreen::_massSetzen(const QPointF &s)
{
    // The model returns either the segment to measure or a message saying why nothing can be
    // measured there.
    const std::variant<MassZiel, QString> ziel = m_modell->massZiel(s);
    if (const QString *meldung = std::get_if<QString>(&ziel)) {
        zeigeSnack(this, *meldung);
        return;
    }
    // The MassZiel found now is copied into the callback, so the values apply to that segment.
    frageMass(this, std::get<MassZiel>(ziel), [this, z = std::get<MassZiel>(ziel)](const QString &l, const QString &w) {
        m_modell->massAnwenden(z, l, w);
    });
}

void SkizzeEditorScreen::_alleLoeschen()
{
    // The model is emptied only after the user confirms.
    bestaetigen(this, u"Skizze leeren?"_s, u"Alle Elemente werden entfernt."_s, u"Leeren"_s, [this](bool ja) {
        if (ja)
            m_modell->_alleLoeschen();
    });
}
