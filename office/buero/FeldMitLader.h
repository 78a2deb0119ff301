#pragma once

#include "FeldRahmen.h"
#include "RepoBuilder.h"

// A drop-down whose entries come from the store keeps its field's height while they load, instead of
// growing to the spinner's.
inline RepoBuilderBasis *feldMitLader(RepoBuilderBasis *lader)
{
    if (auto *feld = lader->findChild<FeldRahmen *>()) {
        lader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lader->setFixedHeight(feld->sizeHint().height());
    }
    return lader;
}
