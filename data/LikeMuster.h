#pragma once

#include <QString>
#include <QStringView>

// The database's LIKE without ESCAPE, for texts held in memory, so a search over a kept list finds exactly
// what the query would: "%" matches any run of characters, "_" any one character, the letters A to Z match
// in either case and every other character only itself. As in the engine, both texts end at a NUL.
class LikeMuster
{
public:
    explicit LikeMuster(const QString &muster);

    bool passt(QStringView text) const;

private:
    QString m_muster;
};
