#pragma once

#include <QWidget>

// The filled container of TextFeld around another control, a drop-down or a text of several lines,
// with the label always at the top. The control gets the label as its accessible name.
class FeldRahmen : public QWidget
{
    Q_OBJECT

public:
    FeldRahmen(const QString &label, QWidget *steuerung, QWidget *parent = nullptr);

    QWidget *steuerung() const { return m_steuerung; }
    QString label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;

private:
    QWidget *m_steuerung;
    QString m_label;
};
