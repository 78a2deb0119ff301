#pragma once

#include "Buchung.h"

#include <QWidget>

class QLabel;

// The compact row of one stock booking, without a tap action. On a site's page (mitTeil) it names the
// part; on a part's page it names the site or the kind of return.
class BuchungZeile : public QWidget
{
    Q_OBJECT

public:
    BuchungZeile(const Buchung &buchung, bool mitTeil, QWidget *parent = nullptr);

    QLabel *titel() const { return m_titel; }
    QLabel *untertitel() const { return m_untertitel; }

    static QString titelText(const Buchung &b, bool mitTeil);
    static QString untertitelText(const Buchung &b, bool mitTeil);

private:
    QLabel *m_titel;
    QLabel *m_untertitel;
};
