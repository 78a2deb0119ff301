#pragma once

#include "Fehlerursache.h"

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type of the system: carries the German text a screen shows after "Fehler: ", and the cause
// when a file or the database engine named one.
class Fehler : public std::exception
{
public:
    explicit Fehler(QString text, Ursache ursache = Ursache::Unbekannt)
        : m_text(std::move(text)), m_utf8(m_text.toUtf8()), m_ursache(ursache)
    {
    }

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    Ursache ursache() const noexcept { return m_ursache; }

private:
    QString m_text;
    QByteArray m_utf8;
    Ursache m_ursache;
};
