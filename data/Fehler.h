#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type of the system: carries the German text a screen shows after "Fehler: ".
class Fehler : public std::exception
{
public:
    explicit Fehler(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};
