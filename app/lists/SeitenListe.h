#pragma once

#include <QListView>

// A list of painted rows that lies on a scrolling page: as tall as all its rows, it scrolls with the page
// instead of in itself, and a row the keyboard or a screen reader moves to is brought into the page's
// view. A hundred rows cost one widget, where a hundred row widgets each took style, layout and paint.
// The rows are of one height (the delegate's for the first row); a row may end in a gap to the next one,
// which the last row does not show.
class SeitenListe : public QListView
{
    Q_OBJECT

public:
    explicit SeitenListe(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *modell) override;
    void setzeLuecke(int pixel);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void scrollTo(const QModelIndex &index, ScrollHint hinweis = EnsureVisible) override;

protected:
    void wheelEvent(QWheelEvent *ereignis) override;

private:
    int _hoehe() const;

    int m_luecke = 0;
};
