#pragma once

#include <QVariant>
#include <functional>

class QListView;

// Keeps a list's place across a model reset: the row at the top of the view is found again by its key
// and put back where it was, whatever rows came or went above it.
class ListenAnker
{
public:
    using Schluessel = std::function<QVariant(int zeile)>;
    using Suche = std::function<int(const QVariant &schluessel)>;

    static ListenAnker merke(const QListView *liste, const Schluessel &schluessel);
    // Lays the list out at once; without the row it keeps the old scroll value as far as it goes.
    void stelleWiederHer(QListView *liste, const Suche &suche) const;

private:
    QVariant m_schluessel;
    int m_versatz = 0;
    int m_wert = 0;
    QVariant m_stromSchluessel;
};
