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
