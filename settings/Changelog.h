#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The changes of the last twenty versions, newest first.
struct ChangelogEintrag
{
    QString version;
    QStringList aenderungen;
};

const QList<ChangelogEintrag> &changelog();
