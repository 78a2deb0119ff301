#pragma once

#include <QAbstractButton>
#include <functional>

// Material's filter and choice chips: 32 high, outlined when not selected, tinted when selected.
// A filter chip shows a check mark when selected; a choice chip belongs to an exclusive group.
class Chip : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Art { Filter, Auswahl };
    using IconMaler = std::function<void(QPainter &, const QRectF &, const QColor &)>;

    Chip(const QString &text, Art art = Art::Filter, QWidget *parent = nullptr);

    void setzeIcon(char32_t glyph);
    // A leading drawing of one's own (e.g. a category drawing), painted in the chip's text colour.
    void setzeIconMaler(IconMaler maler);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _hatIcon() const;

    Art m_art;
    char32_t m_glyph = 0;
    IconMaler m_maler;
};
