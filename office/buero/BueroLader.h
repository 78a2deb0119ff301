#pragma once

#include "RepoBuilder.h"

#include <utility>

// A loader for the office tab's long lists: it reads in a worker of the store, so a tab of many thousand
// offers or appointments never holds up the window; like every data view it loads again, after a change
// made while it was hidden, only when it is shown.
template <typename T>
class BueroLader : public RepoBuilder<T>
{
public:
    template <typename... Argumente>
    explicit BueroLader(Argumente &&...argumente) : RepoBuilder<T>(std::forward<Argumente>(argumente)...)
    {
        this->liesImHintergrund();
    }
};
