#pragma once

#include <QAbstractButton>

class QLabel;

// A dense row of a detail card: a leading symbol, a text of one or more lines and, for a row that
// does something when tapped, a trailing symbol. Texts are shown as plain text.
class DetailZeile : public QAbstractButton
{
    Q_OBJECT

public:
    // An empty `aktion` makes a row that only shows its text.
    DetailZeile(const QString &icon, const QString &text, const QString &aktion = {}, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_text; }
    bool tippbar() const { return m_tippbar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QString m_icon;
    QString m_aktion;
    QLabel *m_text;
    bool m_tippbar;
};
