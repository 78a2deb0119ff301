#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// Material's segmented buttons: two to five segments in one outlined, fully rounded row; the
// selected segments are tinted and carry a check mark. One selection unless `mehrfach`.
class SegmentKnoepfe : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentKnoepfe(const QStringList &segmente, bool mehrfach = false, QWidget *parent = nullptr);

    int auswahl() const;
    QList<int> auswahlen() const;
    void setzeAuswahl(int index);
    QAbstractButton *segment(int index) const;
    // A symbol before the segment's text while it is not selected; 0 for none.
    void setzeSymbol(int index, char32_t symbol);

signals:
    void gewaehlt(int index);

private:
    QButtonGroup *m_gruppe;
};
