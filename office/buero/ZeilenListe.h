#pragma once

#include "KartenListe.h"
#include "Kartenzeile.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStyledItemDelegate>

// The rows of an office list. The same rows (by kind and id) in the same order change in place;
// anything else resets the model.
class ZeilenModell : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setzeZeilen(QList<Kartenzeile> zeilen);
    const QList<Kartenzeile> &zeilen() const { return m_zeilen; }
    const Kartenzeile &zeile(int row) const { return m_zeilen[row]; }

    int rowCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Kartenzeile> m_zeilen;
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

    void setzeZeilen(QList<Kartenzeile> zeilen);
    ZeilenModell *modell() const { return m_modell; }
    // Where a row's action would be clicked, in viewport coordinates (for tests and accessibility).
    QPoint klickPunkt(int zeile, const QString &aktion) const;
    QString trefferBei(const QPoint &punkt) const override;

signals:
    void aktion(const Kartenzeile &zeile, const QString &aktion);

private:
    ZeilenModell *m_modell;
};
