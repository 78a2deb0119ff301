/*
 * Shows the service catalogue in a bottom sheet. Text in the search field goes through treffer,
 * which returns catalogue indices; LeistungenModell turns them into rows with trade headings, and
 * LeistungDelegate paints them. A click, an activation or a ZeilenBedienung action calls
 * waehleZeile, which stores the chosen Leistung in m_gewaehlt and accepts. The sheet's height is
 * the fraction m_anteil of its area: eventFilter changes it while the top strip is dragged, and
 * _platziere applies it through _flaecheIn.
 */
#include "LeistungsAuswahl.h"

#include "Format.h"
#include "Icon.h"
#include "ListenKarte.h"
#include "TextFeld.h"
#include "Thema.h"
#include "ZeilenBedienung.h"

#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The top 36 px of the sheet's surface act as the drag handle.
constexpr int griffHoehe = 36;
} // namespace

// The shown services with a trade heading before each change of trade.
class LeistungenModell : public QAbstractListModel
{
public:
    enum Rolle { KopfRolle = Qt::UserRole + 1, RechtsRolle };

    struct Zeile
    {
        // A heading row has leistung -1 and holds its trade in capitals as its text.
        bool kopf = false;
        int leistung = -1;
        QString text;
    };

    using QAbstractListModel::QAbstractListModel;

    // A heading goes before the first hit and before every hit whose trade differs from the
    // previous one. Hits of trades A, A, B therefore become five rows: A, a1, a2, B, b1. If the
    // same trade comes back after another trade, it gets another heading. No hits gives an empty
    // model.
    void setzeTreffer(const QList<int> &treffer)
    {
        beginResetModel();
        m_zeilen.clear();
        const QList<Leistung> &k = leistungsKatalog();
        QString gewerk;
        for (int i : treffer) {
            // The isEmpty check makes sure the first heading appears even when the first trade
            // equals the empty starting value.
            if (m_zeilen.isEmpty() || k[i].gewerk != gewerk) {
                gewerk = k[i].gewerk;
                m_zeilen << Zeile{true, -1, gewerk.toUpper()};
            }
            m_zeilen << Zeile{false, i, k[i].name};
        }
        endResetModel();
    }

    const Zeile &zeile(int row) const { return m_zeilen[row]; }

    // The list is flat, so a valid parent has no rows.
    int rowCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : int(m_zeilen.size()); }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        if (!index.isValid() || index.row() >= m_zeilen.size())
            return {};
        const Zeile &z = m_zeilen[index.row()];
        switch (rolle) {
        case Qt::DisplayRole:
            return z.text;
        case Qt::AccessibleTextRole:
            // For an entry, the spoken text is the name followed by the price text.
            return z.kopf ? z.text : z.text + u", "_s + data(index, RechtsRolle).toString();
        case KopfRolle:
            return z.kopf;
        case RechtsRolle: {
            if (z.kopf)
                return {};
            const Leistung &l = leistungsKatalog()[z.leistung];
            // A positive price reads as the euro amount, a slash and the unit; otherwise only the
            // unit is shown.
            return l.preis > 0 ? formatEuro(l.preis) + u"/"_s + l.einheit : l.einheit;
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() >= m_zeilen.size())
            return Qt::NoItemFlags;
        // Headings are enabled but cannot be selected, so selection skips them.
        return m_zeilen[index.row()].kopf ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    QList<Zeile> m_zeilen;
};

namespace {

class LeistungDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Headings are 36 px tall and entries 44 px; the width of 200 is only nominal.
        return {200, index.data(LeistungenModell::KopfRolle).toBool() ? 36 : 44};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const FarbRollen &r = Thema::i().rollen();
        const QRect feld = option.rect.adjusted(20, 0, -20, 0);
        p->save();
        if (index.data(LeistungenModell::KopfRolle).toBool()) {
            QFont f = option.font;
            f.setPixelSize(12);
            f.setWeight(QFont::Bold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            p->setFont(f);
            p->setPen(r.primary);
            // The heading text sits 6 px above the bottom of its row, close to the entries it
            // introduces.
            p->drawText(feld.adjusted(0, 0, 0, -6), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                        index.data().toString());
            p->restore();
            return;
        }
        if (option.state & QStyle::State_Sunken)
            p->fillRect(option.rect, mitDeckkraft(r.onSurface, 0.12));
        else if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            p->fillRect(option.rect, mitDeckkraft(r.onSurface, 0.08));
        maleFokusRing(*p, QRectF(option.rect).adjusted(4, 1, -4, -1), 8, option.state);
        QFont klein = option.font;
        klein.setPixelSize(13);
        const QString rechts = index.data(LeistungenModell::RechtsRolle).toString();
        // The price is drawn at the right first, and the name gets what is left minus a 16 px gap,
        // never less than 0. On a 300 px field with an 80 px price, the name gets 204 px and is
        // elided beyond that.
        const int rechtsBreite = QFontMetrics(klein).horizontalAdvance(rechts);
        p->setFont(klein);
        p->setPen(r.onSurfaceVariant);
        p->drawText(feld, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, rechts);
        QFont f = option.font;
        f.setPixelSize(15);
        p->setFont(f);
        p->setPen(r.onSurface);
        const int breite = qMax(0, feld.width() - rechtsBreite - 16);
        p->drawText(QRect(feld.left(), feld.top(), breite, feld.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, breite));
        p->restore();
    }
};

} // namespace

// Matching is a case-insensitive substring test on the trimmed query, against either the name or
// the trade. An empty query returns every index in catalogue order.
QList<int> LeistungsAuswahl::treffer(const QString &suche)
{
    const QString q = suche.trimmed().toLower();
    const QList<Leistung> &k = leistungsKatalog();
    QList<int> t;
    for (int i = 0; i < k.size(); ++i)
        if (q.isEmpty() || k[i].name.toLower().contains(q) || k[i].gewerk.toLower().contains(q))
            t << i;
    return t;
}

LeistungsAuswahl::LeistungsAuswahl(QWidget *kontext) : BottomSheet(kontext)
{
    setObjectName(u"LeistungsAuswahl"_s);
    setAccessibleName(u"Leistung aus dem Katalog"_s);
    m_suche = new TextFeld(u"Leistung suchen …"_s);
    m_suche->setObjectName(u"LeistungSuche"_s);
    m_suche->setzeIcon(Icon::search);
    auto *rand = new QVBoxLayout;
    rand->setContentsMargins(16, 0, 16, 8);
    rand->addWidget(m_suche);
    inhalt()->addLayout(rand);

    m_modell = new LeistungenModell(this);
    m_liste = new QListView;
    m_liste->setObjectName(u"LeistungenListe"_s);
    m_liste->setAccessibleName(u"Leistungen"_s);
    m_liste->setModel(m_modell);
    m_liste->setItemDelegate(new LeistungDelegate(m_liste));
    richteKartenListeEin(m_liste);
    m_liste->setStyleSheet(u"QListView { background: transparent; }"_s);
    inhalt()->addWidget(m_liste, 1);
    // Click, activation and the ZeilenBedienung action all end in waehleZeile, and its guard
    // ignores heading rows.
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex &i) { waehleZeile(i.row()); });
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex &i) { waehleZeile(i.row()); });
    // Headings offer no action to the keyboard or assistive technology.
    auto *bedienung = new ZeilenBedienung(m_liste, [](const QModelIndex &index) {
        if (index.data(LeistungenModell::KopfRolle).toBool())
            return ZeilenAngebot{};
        return ZeilenAngebot{{{ZeilenAktion::Art::Klick, u"Übernehmen"_s, {}}}};
    });
    connect(bedienung, &ZeilenBedienung::ausgeloest, this, [this](const QModelIndex &i) { waehleZeile(i.row()); });
    connect(m_suche->zeile(), &QLineEdit::textChanged, this, &LeistungsAuswahl::_filtern);
    // The first call, with an empty field, lists the whole catalogue.
    _filtern();
    // The filter on the surface is what lets the handle be dragged.
    flaeche()->installEventFilter(this);
    m_suche->zeile()->setFocus();
}

void LeistungsAuswahl::_filtern() { m_modell->setzeTreffer(treffer(m_suche->text())); }

void LeistungsAuswahl::waehleZeile(int zeile)
{
    // Rows out of range and heading rows are ignored, and the sheet stays open.
    if (zeile < 0 || zeile >= m_modell->rowCount() || m_modell->zeile(zeile).kopf)
        return;
    // The Leistung is stored before accept, so it is in place by the time the sheet closes.
    m_gewaehlt = leistungsKatalog()[m_modell->zeile(zeile).leistung];
    accept();
}

QRect LeistungsAuswahl::_flaecheIn(const QRect &bereich) const
{
    // The width is capped at 640 and centred, and the sheet rests on the bottom. QRect::bottom is
    // top + height − 1, so the +1 puts the sheet's last row on the area's last row. For an area
    // 1000 × 800 and m_anteil 0.7, the sheet is 640 × 560.
    const int breite = qMin(640, bereich.width());
    const int hoehe = int(bereich.height() * m_anteil);
    return QRect(bereich.center().x() - breite / 2 + 1, bereich.bottom() - hoehe + 1, breite, hoehe);
}

bool LeistungsAuswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Dragging the handle pulls the sheet up to 95 % or back down; far below its start it closes.
    const QEvent::Type art = ereignis->type();
    if (objekt == flaeche()
        && (art == QEvent::MouseButtonPress || art == QEvent::MouseMove || art == QEvent::MouseButtonRelease)) {
        // Only a mouse event is one: the surface gets every other kind too.
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        switch (art) {
        case QEvent::MouseButtonPress:
            if (maus->position().y() < griffHoehe) {
                // The press position and the fraction at that moment are kept so that moves are
                // measured from them. Returning true stops the press from reaching the surface.
                m_ziehStart = int(maus->globalPosition().y());
                m_ziehAnteil = m_anteil;
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_ziehStart && height() > 0) {
                // An upward drag is measured as a share of the sheet's own height; the height()
                // check guards against division by zero. Dragging 200 px up on a 1000 px sheet
                // from 0.7 gives 0.9, and the result is held between 0.3 and 0.95.
                const double weg = (*m_ziehStart - maus->globalPosition().y()) / height();
                m_anteil = qBound(0.3, m_ziehAnteil + weg, 0.95);
                _platziere();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_ziehStart) {
                m_ziehStart.reset();
                // Below 0.45 the sheet closes. Between 0.45 and 0.7 it snaps to 0.7, and above
                // that it stays where it was let go.
                if (m_anteil < 0.45)
                    reject();
                else if (m_anteil < 0.7)
                    m_anteil = 0.7;
                _platziere();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Everything this filter does not consume goes to BottomSheet.
    return BottomSheet::eventFilter(objekt, ereignis);
}
