#pragma once

#include "KartenListe.h"
#include "Kartenzeile.h"
#include "StufenModell.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

// The rows of an office list. The same rows (by kind and id) in the same order change in place;
// anything else resets the model. A list read from the store a page at a time gives a view its rows in
// steps, reading the next page when the view reaches the end of those read.
class ZeilenModell : public StufenModell
{
    Q_OBJECT

public:
    // Reads up to `anzahl` rows after those there are; fewer when the store has no more. Runs on the UI
    // thread when a view reaches the end of the rows read so far.
    using Nachschub = std::function<QList<Kartenzeile>(int anzahl)>;

    // The page a list read in pages reads first, and the rows a view gets of it at first.
    static constexpr int ersteZeilen = 200;

    using StufenModell::StufenModell;

    // `mehr`: the store has rows after these, for the Nachschub to read.
    void setzeZeilen(QList<Kartenzeile> zeilen, bool mehr = false);
    void setzeNachschub(Nachschub nachschub) { m_nachschub = std::move(nachschub); }
    // Every row read so far, also those not given to the view yet.
    const QList<Kartenzeile> &zeilen() const { return m_zeilen; }
    const Kartenzeile &zeile(int row) const { return m_zeilen[row]; }
    int alleZeilen() const override { return int(m_zeilen.size()); }

    bool canFetchMore(const QModelIndex &eltern) const override;
    // Twice as many rows as before, so that reaching the end of many thousand costs a few layouts and reads.
    void fetchMore(const QModelIndex &eltern) override;
    QVariant data(const QModelIndex &index, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Kartenzeile> m_zeilen;
    bool m_mehr = false;
    Nachschub m_nachschub;
};

// Paints the rows as cards, headings and muted lines. A click on a card reports its action:
// "" for the card itself, "haken" for its checkbox, "loeschen" for its bin, or a button's action.
class ZeilenDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *ereignis, QAbstractItemModel *modell, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // A row's height with a subtitle of `unterZeilen` lines and a title of `titelZeilen`.
    static int hoehe(const Kartenzeile &z, int unterZeilen = 1, int titelZeilen = 1);
    // Within a row's part of the page column (SeitenSpalte::inZeile): the card, the checkbox, the bin
    // and the lower buttons.
    static QRect karte(const QRect &zeile, const Kartenzeile &z);
    static QRect haken(const QRect &zeile, const Kartenzeile &z);
    static QRect loeschKnopf(const QRect &zeile, const Kartenzeile &z);
    static QRect knopf(const QRect &zeile, const Kartenzeile &z, int nummer, const QFont &basis);
    // The action a click at `punkt` means; none outside the card.
    static std::optional<QString> aktionBei(const QRect &zeile, const Kartenzeile &z, const QPoint &punkt,
                                            const QFont &basis);

signals:
    void aktion(int zeile, const QString &aktion);

private:
    // How many lines each card text takes, for the card width and font they were measured at.
    mutable QHash<QString, int> m_zeilenZahl;
    mutable int m_gemessenBei = -1;
    mutable QFont m_gemessenIn;
};

// A list of office cards with its model and painter; keeps its place when the rows are replaced.
class ZeilenListe : public KartenListe
{
    Q_OBJECT

public:
    explicit ZeilenListe(QWidget *parent = nullptr);

    // `mehr`: the store has rows after these, read through the model's Nachschub.
    void setzeZeilen(QList<Kartenzeile> zeilen, bool mehr = false);
    ZeilenModell *modell() const { return m_modell; }
    // Where a row's action would be clicked, in viewport coordinates (for tests and accessibility).
    QPoint klickPunkt(int zeile, const QString &aktion) const;
    QString trefferBei(const QPoint &punkt) const override;

signals:
    void aktion(const Kartenzeile &zeile, const QString &aktion);

private:
    ZeilenModell *m_modell;
};
