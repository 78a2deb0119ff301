#pragma once

#include <QAbstractButton>

// Material's extended floating action button: symbol and label on primary container, 56 high,
// corner radius 16, with a soft shadow. schwebeUeber() keeps it at the bottom-right of an area.
class ErweiterterFab : public QAbstractButton
{
    Q_OBJECT

public:
    ErweiterterFab(char32_t glyph, const QString &text, QWidget *parent = nullptr);

    // Makes it a child of `bereich` that stays 16 from its bottom and right edge.
    void schwebeUeber(QWidget *bereich);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void _platziere();

    char32_t m_glyph;
};
