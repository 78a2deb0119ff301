#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// A file deflated before it goes into an archive, in pieces packed on every core at once. Every piece
// but the last ends on a byte boundary without ending the stream, so the pieces one after the other are
// a single deflate stream that any unzip reads as usual.
struct VorgepackteDatei
{
    // Small enough that every core gets several and none waits long for the last; large enough that the
    // fresh start of each piece costs nothing worth measuring.
    static constexpr qint64 stueckGroesse = 512 * 1024;

    QList<QByteArray> stuecke;
    quint64 groesse = 0; // unpacked
    quint32 crc = 0; // of the unpacked bytes

    quint64 gepackt() const;

    // Reads the file once, at the fastest level: the start waits for the database's backup. Throws Fehler
    // when the file cannot be read whole. fortschritt hears the share packed, on the calling thread.
    static VorgepackteDatei packe(const QString &pfad, const std::function<void(double anteil)> &fortschritt = {});
};
