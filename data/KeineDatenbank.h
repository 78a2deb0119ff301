#pragma once

#include "Fehler.h"

#include <utility>

// No usable database file where automatic backups or images show that there were data: rather than a new,
// empty database, the start offers the newest backup.
class KeineDatenbank : public Fehler
{
public:
    KeineDatenbank(const QString &text, QString sicherung) : Fehler(text), m_sicherung(std::move(sicherung)) {}

    // The newest automatic backup; empty when there is none.
    const QString &sicherung() const { return m_sicherung; }

private:
    QString m_sicherung;
};
