#pragma once

#include <QListView>

// A list of painted cards that scrolls by pixels and keeps free room below its last card, so that a
// floating button over its lower corner covers none of them.
class KartenListe : public QListView
{
    Q_OBJECT

public:
    explicit KartenListe(QWidget *parent = nullptr);

    void setzeUntenFrei(int pixel);
    int untenFrei() const { return m_untenFrei; }
    // What a press at `punkt` of the viewport acts on inside its row (one of the card's buttons, say);
    // empty for the row as a whole. A row that stays in place but offers another action there after a
    // change has changed under the pointer as much as one that moved.
    virtual QString trefferBei(const QPoint &punkt) const;

    void doItemsLayout() override;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    int m_untenFrei = 88;
    bool m_raumFehlt = false;
    int m_spalte = -1;
};
