#pragma once

#include "RepoBuilder.h"

#include <QShowEvent>

// A loader for the office tab's long lists: it loads at once, and after a change of the store while it
// is not shown it only notes that it is out of date and loads when it is shown again. Changes made
// elsewhere (a booking on the warehouse tab, an offer's page on top) thus cost no reload of lists that
// nobody sees.
template <typename T>
class BueroLader : public RepoBuilder<T>
{
public:
    using RepoBuilder<T>::RepoBuilder;

protected:
    void _laden(int generation) override
    {
        if (this->geladen() && !this->isVisible()) {
            m_veraltet = true;
            return;
        }
        RepoBuilder<T>::_laden(generation);
    }

    void showEvent(QShowEvent *ereignis) override
    {
        RepoBuilder<T>::showEvent(ereignis);
        if (m_veraltet) {
            m_veraltet = false;
            this->neuLaden();
        }
    }

private:
    bool m_veraltet = false;
};
