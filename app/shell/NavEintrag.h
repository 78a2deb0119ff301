#pragma once

#include <QAbstractButton>

// One destination of the navigation bar or rail: icon (filled when selected, outlined otherwise) on a
// pill-shaped indicator, and the label under it (bar), beside it (extended rail) or as tooltip only
// (collapsed rail). The label is the button's text, so it is also its accessible name.
class NavEintrag : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Form { Leiste, Rail, RailErweitert };

    NavEintrag(const QString &label, char32_t glyph, QWidget *parent = nullptr);

    void setzeForm(Form form);
    Form form() const { return m_form; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont _labelSchrift() const;

    char32_t m_glyph;
    Form m_form = Form::Leiste;
};
