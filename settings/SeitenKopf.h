#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The top bar of a page: an optional back arrow, the title at the start, actions at the end.
class SeitenKopf : public QWidget
{
    Q_OBJECT

public:
    explicit SeitenKopf(const QString &titel, bool mitZurueck, QWidget *parent = nullptr);

    void fuegeAktionHinzu(QWidget *aktion);

signals:
    void zurueck();

private:
    QHBoxLayout *m_zeile;
};
