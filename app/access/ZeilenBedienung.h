#pragma once

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractItemView;
class QKeyEvent;
class QMenu;

// One thing a painted row does: what a click on it does, its tick, or a button painted into it.
struct ZeilenAktion
{
    enum class Art { Klick, Haken, Knopf };

    Art art = Art::Knopf;
    // As said and as shown in the row's menu ("Öffnen", "Erledigt", "Bezahlt").
    QString name;
    // What the list is told when it is done.
    QString wert;
    // A key of its own on the focused row, besides Enter for the click and Space for the tick.
    int taste = 0;
};

// A quantity painted with minus and plus into the row, from 0 to `hoechstens`.
struct ZeilenMenge
{
    int wert = 0;
    int hoechstens = 0;
};

// What a row offers besides its text.
struct ZeilenAngebot
{
    QList<ZeilenAktion> aktionen;
    // The state of the tick, when there is one.
    bool abgehakt = false;
    std::optional<ZeilenMenge> menge;

    const ZeilenAktion *von(ZeilenAktion::Art art) const;
};

// What the painted rows of one list give to the keyboard and to assistive technology, as a click gives
// them to the mouse. Enter does the click, Space the tick (or the click), a row's own key its action,
// plus and minus its quantity, and the context-menu key or Shift+F10 shows all its actions; a screen
// reader finds the same as the row's actions (ListenZugang.h), and hears a change of the focused row's
// tick or quantity. The list keeps its current row when its rows are replaced, so focus can come back to
// it. Made once the list has its model.
class ZeilenBedienung : public QObject
{
    Q_OBJECT

public:
    using Angebot = std::function<ZeilenAngebot(const QModelIndex &index)>;

    ZeilenBedienung(QAbstractItemView *liste, Angebot angebot);
    ~ZeilenBedienung() override;

    static ZeilenBedienung *von(const QObject *liste);

    QAbstractItemView *liste() const { return m_liste; }
    ZeilenAngebot angebot(const QModelIndex &index) const;

    // Does the row's action, with the row made current first so that focus comes back to it.
    void fuehreAus(const QModelIndex &index, const QString &wert);
    void setzeMenge(const QModelIndex &index, int menge);
    // Makes the row current and gives the list the focus.
    void fokussiere(const QModelIndex &index);
    QMenu *zeigeMenue(const QModelIndex &index);

    // After a reset of the model the current row is found again by this role's value.
    void behalteZeileNach(int rolle) { m_schluesselRolle = rolle; }

    // The accessible of a row, made once and kept until the rows change.
    QAccessibleInterface *zugangFuer(int zeile);

    // Whether the row offers anything to do. One that only shows (a heading, a gap, the figures over a
    // list) takes no focus: the keyboard passes over it, as a focus there would show nowhere.
    bool bietet(const QModelIndex &index) const;

signals:
    void ausgeloest(const QModelIndex &index, const QString &wert);
    void mengeGewaehlt(const QModelIndex &index, int menge);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // What of the current row is told when it changes: its tick and its quantity.
    struct Stand
    {
        QPersistentModelIndex zeile;
        bool abgehakt = false;
        std::optional<int> menge;
    };

    bool _taste(QKeyEvent *ereignis);
    // Up, Down, Home and End over the rows that offer something.
    bool _wandere(int taste);
    // The first row from `von` on in steps of `schritt` that offers something.
    QModelIndex _naechste(int von, int schritt) const;
    // Off a current row that offers nothing, to the nearest that does, looked for first in that direction.
    void _weiterZuAngebot(bool vor);
    void _vergiss();
    // A screen reader that keeps the names of rows it has met is told those rows' new names.
    void _meldeNamen(int von, int bis);
    void _beobachte();
    void _meldeFokus();
    Stand _stand(const QModelIndex &index) const;
    void _meldeStand();

    QAbstractItemView *m_liste;
    Angebot m_angebot;
    QPointer<QObject> m_modell;
    QHash<int, QAccessible::Id> m_zugaenge;
    QPointer<QMenu> m_menue;
    int m_schluesselRolle = -1;
    QVariant m_schluessel;
    Stand m_stand;
};
