#pragma once

#include <QComboBox>

// A drop-down in the look of the form's text fields: the label small at the top of the tinted box,
// the chosen entry below it, an arrow at the end.
class AuswahlFeld : public QComboBox
{
    Q_OBJECT

public:
    explicit AuswahlFeld(const QString &label, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
};
