#pragma once

// A desktop whose sharing cannot open the folder of the files, and a save dialog whose user puts each
// file into one folder under its suggested name: what the share step falls back to there.

#include "DateiDialog.h"
#include "Teilen.h"

#include <QFileInfo>

namespace OhneOrdner {

using namespace Qt::Literals::StringLiterals;

class Teilen : public ::Teilen
{
public:
    void teile(const QStringList &dateien, const QString &) override
    {
        throw OrdnerNichtOffen(u"Der Ordner "_s + QFileInfo(dateien.value(0)).absolutePath()
                               + u" konnte nicht geöffnet werden."_s);
    }
};

// An opener that starts and ends with `code`, after a short pause when `nachPause`: the platform's shell.
inline QStringList oeffner(int code, bool nachPause)
{
    const QString ende = u"exit "_s + QString::number(code);
#ifdef Q_OS_WIN
    // cmd.exe reads the folder appended after the code as part of the line, which exit ignores
    return {u"cmd.exe"_s, u"/c"_s, nachPause ? u"ping -n 2 127.0.0.1 >nul & "_s + ende : ende};
#else
    return {u"sh"_s, u"-c"_s, nachPause ? u"sleep 0.2; "_s + ende : ende, u"oeffner"_s};
#endif
}

class Ablage : public DateiDialog
{
public:
    Ablage(QString ordner, QStringList *vorschlaege) : m_ordner(std::move(ordner)), m_vorschlaege(vorschlaege) {}
    std::optional<QString> speichernUnter(QWidget *, const QString &, const QString &vorschlag,
                                          const QStringList &endungen) override
    {
        *m_vorschlaege << vorschlag + u' ' + endungen.join(u',');
        return m_ordner + u'/' + vorschlag;
    }
    std::optional<QString> oeffnen(QWidget *, const QStringList &) override { return std::nullopt; }

private:
    QString m_ordner;
    QStringList *m_vorschlaege;
};

} // namespace OhneOrdner
