#pragma once

#include "Baustelle.h"

#include <QWidget>

// A customer's sites, newest first, one card each that opens the site's page; a muted line when
// there is none.
class KundeBaustellen : public QWidget
{
    Q_OBJECT

public:
    explicit KundeBaustellen(const QList<Baustelle> &baustellen, QWidget *parent = nullptr);
};
