/*
 * Shows one employee's page. A RepoBuilder is given a loader that reads four things from the
 * store: the employee, the hours sum of one month, the newest 40 hours entries and the open
 * outlays. Its result callback is `_zeige`, which rebuilds the scrolled page through `_seite`, or
 * puts up a "deleted" hint when the employee is gone. The edit and delete buttons start hidden and
 * appear only once a load finds the employee. Both button handlers read the last loaded data back
 * from the builder. The month is fixed to the date the page was constructed in.
 */
#include "MitarbeiterDetailScreen.h"

#include "Bedienzugang.h"
#include "Dialoge.h"
#include "Format.h"
#include "Icon.h"
#include "DetailZeile.h"
#include "Karte.h"
#include "Klartext.h"
#include "LeerHinweis.h"
#include "MitarbeiterFormScreen.h"
#include "Navigation.h"
#include "Plattform.h"
#include "Repo.h"
#include "RepoBuilder.h"
#include "Spalte.h"
#include "Stunden.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Hours and wage of the month, each large over its label, on the primary container colour.
class MonatsKarte : public QWidget
{
public:
    // Keeps the two strings already formatted. The accessible name joins each value with its
    // label, because on the card they exist only as painted text.
    MonatsKarte(const QString &stunden, const QString &lohn) : m_stunden(stunden), m_lohn(lohn)
    {
        setObjectName(u"MonatsKarte"_s);
        setAccessibleName(u"Stunden diesen Monat: "_s + stunden + u", Lohn diesen Monat: "_s + lohn);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // With the Fixed vertical policy, 96 is the card's actual height. The width of 300 is only a
    // preference, which the Expanding policy lets grow.
    QSize sizeHint() const override { return {300, 96}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FarbRollen &r = Thema::i().rollen();
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(form, r.primaryContainer);
        // The divider runs down the exact middle and stops 20 px short of the top and bottom
        // edges.
        p.setPen(mitDeckkraft(r.onPrimaryContainer, 0.25));
        p.drawLine(QPointF(width() / 2.0, 20), QPointF(width() / 2.0, height() - 20));
        // `halb` is an integer, so the right half takes `width() - halb` and no pixel column is
        // lost. For example, a width of 301 splits into 150 and 151.
        const int halb = width() / 2;
        _haelfte(p, QRect(0, 0, halb, height()), m_stunden, u"Stunden diesen Monat"_s, r.onPrimaryContainer);
        _haelfte(p, QRect(halb, 0, width() - halb, height()), m_lohn, u"Lohn diesen Monat"_s, r.onPrimaryContainer);
    }

private:
    // Draws one half in two centred bands. The value is set at 24 px bold in y 18–52, and the
    // label at 12 px in y 56–76. Both are inset 8 px on each side and elided to that inner width,
    // so a long amount ends in an ellipsis instead of running into the other half.
    void _haelfte(QPainter &p, const QRect &feld, const QString &wert, const QString &label, const QColor &farbe)
    {
        QFont gross = font();
        gross.setPixelSize(24);
        gross.setWeight(QFont::Bold);
        QFont klein = font();
        klein.setPixelSize(12);
        p.setPen(farbe);
        p.setFont(gross);
        p.drawText(QRect(feld.left() + 8, 18, feld.width() - 16, 34), Qt::AlignCenter | Qt::TextSingleLine,
                   QFontMetrics(gross).elidedText(wert, Qt::ElideRight, feld.width() - 16));
        p.setFont(klein);
        p.drawText(QRect(feld.left() + 8, 56, feld.width() - 16, 20), Qt::AlignCenter | Qt::TextSingleLine,
                   QFontMetrics(klein).elidedText(label, Qt::ElideRight, feld.width() - 16));
    }

    QString m_stunden;
    QString m_lohn;
};

// "Offene Auslagen: … — noch zu erstatten" in the error colour, with the hint where to tick them off.
QWidget *auslagenZeile(double summe)
{
    // The caller adds this row only when the sum is above 0. The icon is top-aligned so it stays
    // beside the first text line when the texts wrap.
    auto *zeile = new QWidget;
    zeile->setObjectName(u"OffeneAuslagen"_s);
    auto *layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    auto *symbol = new QLabel;
    symbol->setPixmap(Icon::icon(u"account_balance_wallet"_s, [](const FarbRollen &r) { return r.error; }).pixmap(24, 24));
    symbol->setFixedSize(24, 24);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto *oben = klartextLabel(u"Offene Auslagen: "_s + formatEuro(summe) + u" — noch zu erstatten"_s);
    // The error colour is read from the theme at build time. The row is built anew with every page
    // from `_seite`.
    oben->setStyleSheet(u"color: %1; font-weight: 600;"_s.arg(Thema::i().rollen().error.name()));
    texte->addWidget(oben);
    texte->addWidget(klartextLabel(u"Belege im Büro-Tab unter Ausgaben abhaken"_s, u"klein"_s));
    layout->addLayout(texte, 1);
    // The accessible name carries only the top line with the amount, not the hint below it.
    zeile->setAccessibleName(oben->text());
    return zeile;
}

} // namespace

// The title starts empty and is set by `_zeige` once a load has the name. `m_monat` is today's
// date at construction, so the page keeps showing that month.
MitarbeiterDetailScreen::MitarbeiterDetailScreen(qint64 mitarbeiterId, QWidget *parent)
    : Seite(QString(), parent), m_id(mitarbeiterId), m_monat(Plattform::jetzt().date())
{
    // Both actions stay hidden until `_zeige` finds the employee. Their handlers still check the
    // loaded data themselves.
    m_bearbeiten = aktion(Icon::icon(Icon::edit), u"Bearbeiten"_s);
    m_loeschen = aktion(Icon::icon(Icon::deleteOutline), u"Löschen"_s);
    m_bearbeiten->hide();
    m_loeschen->hide();
    connect(m_loeschen, &QToolButton::clicked, this, &MitarbeiterDetailScreen::_loeschen);
    // Opens the form with the employee as last loaded. This does nothing while no data has arrived
    // yet or after the employee was deleted.
    connect(m_bearbeiten, &QToolButton::clicked, this, [this] {
        if (m_daten->daten() && m_daten->daten()->mitarbeiter)
            oeffneSeite(this, new MitarbeiterFormScreen(m_daten->daten()->mitarbeiter));
    });

    m_flaeche = seitenFlaeche();
    m_flaeche->setObjectName(u"MitarbeiterDetail"_s);
    // Copies the id and month into locals, so the loader captures plain values and not `this`.
    const qint64 id = mitarbeiterId;
    const QDate monat = m_monat;
    m_daten = new RepoBuilder<MitarbeiterDetailDaten>(
        [id, monat] {
            MitarbeiterDetailDaten d;
            d.mitarbeiter = Repo::i().mitarbeiter(id);
            d.stundenMonat = Repo::i().stundenSummeMonat(id, monat);
            // 40 is the number of newest entries the page lists under "Erfasste Stunden".
            d.stunden = Repo::i().stundenListe(40, std::nullopt, id);
            d.offeneAuslagen = Repo::i().offeneAuslagen(id);
            return d;
        },
        m_flaeche, [this](const MitarbeiterDetailDaten &d) { _zeige(d); });
    // The builder, handed `m_flaeche`, becomes the page's content.
    setzeInhalt(m_daten);
}

// Title and buttons follow whether the employee still exists. A missing employee swaps the page
// for a hint and ends there.
void MitarbeiterDetailScreen::_zeige(const MitarbeiterDetailDaten &daten)
{
    const bool da = daten.mitarbeiter.has_value();
    setzeTitel(da ? daten.mitarbeiter->name : QString());
    m_bearbeiten->setVisible(da);
    m_loeschen->setVisible(da);
    // The position is read before `setWidget`, because replacing the page discards the old scroll
    // range.
    const int lage = m_flaeche->verticalScrollBar()->value();
    if (!da) {
        // `setWidget` replaces the previous page, and the scroll area destroys the old one.
        m_flaeche->setWidget(new LeerHinweis(Icon::deleteIcon, u"Mitarbeiter wurde gelöscht"_s));
        return;
    }
    // The area sizes the page to its width and sets its scroll range from it; measuring the page on its
    // own first would lay out every text at a width it never has.
    m_flaeche->setWidget(_seite(daten));
    // This restores the place after a reload, for example after returning from the edit form. A
    // page that got shorter clamps the value to the new maximum.
    m_flaeche->verticalScrollBar()->setValue(lage);
}

// Precondition: `daten.mitarbeiter` holds a value; `_zeige` checks this before calling. The rows
// appear in this order: month card, info card, "Erfasste Stunden" heading, then the list or a
// hint, and finally a stretch.
QWidget *MitarbeiterDetailScreen::_seite(const MitarbeiterDetailDaten &daten)
{
    const Mitarbeiter &m = *daten.mitarbeiter;
    auto *seite = new QWidget;
    QVBoxLayout *spalte = zentrierteSpalte(seite);
    // The month's wage is the month's hours times the hourly wage. For example, 37.5 h at 18 €/h
    // gives 675 €.
    spalte->addWidget(new MonatsKarte(formatStunden(daten.stundenMonat), formatEuro(daten.stundenMonat * m.stundenlohn)));

    auto *info = new Karte;
    info->setObjectName(u"MitarbeiterInfo"_s);
    auto *zeilen = new QVBoxLayout(info);
    zeilen->setContentsMargins(0, 6, 0, 6);
    zeilen->setSpacing(0);
    QString satz = u"Stundenlohn "_s + formatEuro(m.stundenlohn) + u"/h"_s;
    // A billing rate of 0 is left out of the line entirely.
    if (m.verrechnungssatz > 0)
        satz += u" · auf Rechnung "_s + formatEuro(m.verrechnungssatz) + u"/h"_s;
    zeilen->addWidget(new DetailZeile(u"euro"_s, satz));
    // The info rows follow a fixed order: rates, open outlays, phone, notes, inactive. The last
    // four appear only when they apply.
    if (daten.offeneAuslagen > 0)
        zeilen->addWidget(auslagenZeile(daten.offeneAuslagen));
    if (!m.telefon.isEmpty())
        zeilen->addWidget(new DetailZeile(u"phone"_s, m.telefon));
    if (!m.notizen.isEmpty())
        zeilen->addWidget(new DetailZeile(u"notes"_s, m.notizen));
    if (!m.aktiv)
        zeilen->addWidget(new DetailZeile(u"person_off"_s, u"Inaktiv — taucht beim Erfassen nicht mehr auf"_s));
    spalte->addWidget(info);

    auto *kopf = klartextLabel(u"Erfasste Stunden"_s, u"titelMittel"_s);
    Zugang::alsUeberschrift(kopf);
    spalte->addSpacing(4);
    spalte->addWidget(kopf);
    // With no entries, a muted sentence takes the place of an empty card.
    if (daten.stunden.isEmpty()) {
        auto *keine = klartextLabel(u"Noch keine Stunden erfasst. Stunden werden auf der jeweiligen Baustelle eingetragen."_s,
                           u"gedaempft"_s);
        keine->setObjectName(u"KeineStunden"_s);
        spalte->addWidget(keine);
    } else {
        auto *liste = new Karte;
        liste->setObjectName(u"MitarbeiterStunden"_s);
        auto *reihen = new QVBoxLayout(liste);
        reihen->setContentsMargins(0, 4, 0, 4);
        reihen->setSpacing(0);
        for (const StundenEintrag &e : daten.stunden)
            reihen->addWidget(new StundenZeile(e, true));
        spalte->addWidget(liste);
    }
    // The stretch keeps a short page at the top of the viewport.
    spalte->addStretch();
    return seite;
}

// Does nothing until the employee has been loaded. The name in the question is the one as loaded.
void MitarbeiterDetailScreen::_loeschen()
{
    if (!m_daten->daten() || !m_daten->daten()->mitarbeiter)
        return;
    const QString name = m_daten->daten()->mitarbeiter->name;
    bestaetigen(this, u"Mitarbeiter löschen?"_s, u"„"_s + name + u"“ wird samt allen erfassten Stunden gelöscht."_s,
                [this](bool ja) {
                    // A "no", or a page that is no longer visible, leaves everything as it is.
                    if (!ja || !isVisible())
                        return;
                    try {
                        // Deletes by the id the page was opened with.
                        Repo::i().loescheMitarbeiter(m_id);
                    } catch (const std::exception &) {
                        return;  // nothing is shown; the page stays
                    }
                    // Visibility is checked again after the store call, before the page is closed.
                    if (isVisible())
                        schliesseSeite(this);
                });
}
