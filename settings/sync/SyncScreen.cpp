/*
 * Builds the transfer page: an explanation card, then a heading with the receiving section and a
 * heading with the sending section, stacked in a centred column inside the page's scroll area.
 * Both sections are created in the constructor's initializer list so that the accessors can hand
 * them out; the page itself only arranges them and keeps no state of its own. oeffneSync creates a
 * page and passes it to oeffneSeite.
 */
#include "SyncScreen.h"

#include "Bedienzugang.h"
#include "Icon.h"
#include "Navigation.h"
#include "Spalte.h"
#include "SyncEmpfangSektion.h"
#include "SyncSendenSektion.h"
#include "Thema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The page's explanation on the tertiary container colour.
class HinweisKarte : public QWidget
{
public:
    explicit HinweisKarte(const QString &text) : m_text(new QLabel(text))
    {
        auto *zeile = new QHBoxLayout(this);
        // The icon painted in paintEvent spans x 16 to 48, so a text that starts at 56 + 4 = 60
        // keeps 12 px clear of it.
        zeile->setContentsMargins(56 + 4, 16, 16, 16);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(true);
        zeile->addWidget(m_text);
        // The label's colour is a fixed string in a style sheet, so it is set once here and set
        // again by changeEvent on every palette change.
        _faerbe();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FarbRollen &r = Thema::i().rollen();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(form, r.tertiaryContainer);
        // The 32 px icon is centred vertically: a card 80 px high puts it at y = (80 - 32) / 2 =
        // 24.
        Icon::male(p, QRectF(16, (height() - 32) / 2.0, 32, 32), u"sync"_s, r.onTertiaryContainer);
    }

    void changeEvent(QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::PaletteChange)
            _faerbe();
        QWidget::changeEvent(ereignis);
    }

private:
    void _faerbe()
    {
        m_text->setStyleSheet(
            u"font-size: 13px; color: %1;"_s.arg(Thema::i().rollen().onTertiaryContainer.name(QColor::HexArgb)));
    }

    QLabel *m_text;
};

QLabel *abschnitt(const QString &titel)
{
    // Only the shown text is upper-cased; the accessible name keeps the title as written.
    auto *l = new QLabel(titel.toUpper());
    l->setTextFormat(Qt::PlainText);
    l->setAccessibleName(titel);
    l->setProperty("stil", u"ueberschrift"_s);
    Zugang::alsUeberschrift(l);
    l->setStyleSheet(u"font-size: 12px; font-weight: 700;"_s);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    l->setFont(f);
    l->setContentsMargins(4, 8, 4, 0);
    return l;
}

} // namespace

SyncScreen::SyncScreen(QWidget *parent)
    : Seite(u"Synchronisation"_s, parent), m_empfang(new SyncEmpfangSektion), m_senden(new SyncSendenSektion)
{
    setObjectName(u"syncScreen"_s);
    QScrollArea *flaeche = seitenFlaeche();
    auto *inhalt = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(inhalt);
    // The label is plain text, so the quotation marks and dashes in this text are shown as
    // written.
    spalte->addWidget(new HinweisKarte(
        u"Überträgt den kompletten Datenbestand (wie ein Backup) von einem Gerät aufs andere — z. B. vom Handy an den "
        u"PC, um dort Rechnungen zu schreiben. Beide Geräte müssen im selben WLAN sein. Der Empfänger wird dabei "
        u"ersetzt."_s));
    spalte->addWidget(abschnitt(u"Auf diesem Gerät empfangen"_s));
    spalte->addWidget(m_empfang);
    spalte->addWidget(abschnitt(u"An anderes Gerät senden"_s));
    spalte->addWidget(m_senden);
    spalte->addStretch();
    flaeche->setWidget(inhalt);
    setzeInhalt(flaeche);
}

SyncScreen *oeffneSync(QWidget *von)
{
    auto *seite = new SyncScreen;
    oeffneSeite(von, seite);
    return seite;
}
