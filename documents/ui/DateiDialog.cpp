#include "DateiDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {
std::unique_ptr<DateiDialog> &eingesetzt()
{
    static std::unique_ptr<DateiDialog> d;
    return d;
}
} // namespace

DateiDialog &DateiDialog::aktuell()
{
    static QtDateiDialog nativ;
    return eingesetzt() ? *eingesetzt() : nativ;
}

void DateiDialog::setze(std::unique_ptr<DateiDialog> dialog) { eingesetzt() = std::move(dialog); }

namespace {
QString filter(const QStringList &endungen)
{
    QStringList muster;
    for (const QString &e : endungen)
        muster << u"*."_s + e;
    return endungen.join(u", "_s).toUpper() + u" ("_s + muster.join(u' ') + u')';
}
} // namespace

std::optional<QString> QtDateiDialog::speichernUnter(QWidget *eltern, const QString &titel, const QString &vorschlag,
                                                     const QStringList &endungen)
{
    const QString start =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(vorschlag);
    const QString pfad = QFileDialog::getSaveFileName(eltern, titel, start, filter(endungen));
    if (pfad.isEmpty())
        return std::nullopt;
    return pfad;
}

std::optional<QString> QtDateiDialog::oeffnen(QWidget *eltern, const QStringList &endungen)
{
    const QString pfad = QFileDialog::getOpenFileName(eltern, QString(), QString(), filter(endungen));
    if (pfad.isEmpty())
        return std::nullopt;
    return pfad;
}
