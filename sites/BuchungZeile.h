#pragma once

#include "Buchung.h"
#include "ElidierterText.h"

#include <QWidget>

// The compact row of one stock booking, without a tap action. On a site's page (mitTeil) it names the
// part; on a part's page it names the site or the kind of return. Each line is one line, cut with "…".
class BuchungZeile : public QWidget
{
    Q_OBJECT

public:
    BuchungZeile(const Buchung &buchung, bool mitTeil, QWidget *parent = nullptr);

    ElidierterText *titel() const { return m_titel; }
    ElidierterText *untertitel() const { return m_untertitel; }

    static QString titelText(const Buchung &b, bool mitTeil);
    static QString untertitelText(const Buchung &b, bool mitTeil);

private:
    ElidierterText *m_titel;
    ElidierterText *m_untertitel;
};
