#pragma once

#include <QAbstractButton>

// A card row with a title, a subtitle under it and a switch at the end; the whole row toggles.
class SchalterZeile : public QAbstractButton
{
    Q_OBJECT

public:
    SchalterZeile(const QString &titel, const QString &untertitel, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QFont _titelSchrift() const;
    QFont _untertitelSchrift() const;
    // Title and subtitle wrap within this width.
    int _textBreite(int breite) const;

    QString m_untertitel;
    bool m_tastaturFokus = false;
};
