#pragma once

#include <QString>

// A device that answered the discovery: its host name and the address the answer came from.
struct SyncGeraet
{
    QString name;
    QString adresse;

    bool operator==(const SyncGeraet &) const = default;
};
