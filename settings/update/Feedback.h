#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

inline constexpr int feedbackVerbindenMs = 8000;

// The message as compact JSON with its members in this order: geraet, firma, text, version.
QByteArray feedbackNachricht(const QString &geraet, const QString &firma, const QString &text);

// Posts `text` with the installation identifier, the firm name and the version to /feedback.
// `fertig` gets true only when the server answered 200; it is called once, never before this returns.
// A new identifier is stored only once the connection stands.
void sendeFeedback(const QString &text, QObject *eltern, std::function<void(bool)> fertig);
