#pragma once

#include <QAbstractButton>

// A card row with a title, a subtitle under it and a switch at the end; the whole row toggles.
class SchalterZeile : public QAbstractButton
{
    Q_OBJECT

public:
    SchalterZeile(const QString &titel, const QString &untertitel, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_untertitel;
};
