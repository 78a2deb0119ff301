#pragma once

#include <QAbstractButton>

class QLabel;

// Material's switch: a track with a thumb that moves to the end and takes the primary colour when on.
class Schalter : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Schalter(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

// A switch with a title and a muted explanation in front of it; a click anywhere on the row toggles it.
class SchalterZeile : public QWidget
{
    Q_OBJECT

public:
    SchalterZeile(const QString &titel, const QString &text, QWidget *parent = nullptr);

    Schalter *schalter() const { return m_schalter; }

protected:
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;

private:
    Schalter *m_schalter;
};
