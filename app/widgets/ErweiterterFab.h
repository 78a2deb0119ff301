#pragma once

#include <QAbstractButton>

// Material's extended floating action button: symbol and label on primary container, 56 high,
// corner radius 16, with a soft shadow (Seite::setzeFab places it over a page's content).
class ErweiterterFab : public QAbstractButton
{
    Q_OBJECT

public:
    ErweiterterFab(char32_t glyph, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
};
