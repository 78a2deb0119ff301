/*
 * Provides the file dialog the program uses: an instance installed through setze, or otherwise one
 * static QtDateiDialog. The native one builds a QFileDialog for saving or opening, filtered by
 * extensions and fitted into the caller's window.
 */
#include "DateiDialog.h"

#include "Fensterpassung.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {
std::unique_ptr<DateiDialog> &eingesetzt()
{
    // A function-local static, so the slot exists on first use. It owns the installed dialog.
    static std::unique_ptr<DateiDialog> d;
    return d;
}
} // namespace

DateiDialog &DateiDialog::aktuell()
{
    static QtDateiDialog nativ;
    // An installed dialog takes precedence, and setze(nullptr) returns to the static native one.
    return eingesetzt() ? *eingesetzt() : nativ;
}

void DateiDialog::setze(std::unique_ptr<DateiDialog> dialog) { eingesetzt() = std::move(dialog); }

namespace {
QString filter(const QStringList &endungen)
{
    QStringList muster;
    for (const QString &e : endungen)
        muster << u"*."_s + e;
    // Example: {"pdf", "xml"} gives "PDF, XML (*.pdf *.xml)".
    return endungen.join(u", "_s).toUpper() + u" ("_s + muster.join(u' ') + u')';
}

// The chosen path of a modal file dialog fitted into the window of `eltern`; none when cancelled.
std::optional<QString> waehle(QFileDialog &dialog, QWidget *eltern)
{
    if (eltern)
        passeInFenster(&dialog, eltern->window());
    // Both a cancel and an empty selection give none.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
} // namespace

std::optional<QString> QtDateiDialog::speichernUnter(QWidget *eltern, const QString &titel, const QString &vorschlag,
                                                     const QStringList &endungen)
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Saving starts in the documents folder, or in the home folder when that is not a directory.
    if (!QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QFileDialog dialog(eltern ? eltern->window() : nullptr, titel, ordner, filter(endungen));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(vorschlag);
    return waehle(dialog, eltern);
}

std::optional<QString> QtDateiDialog::oeffnen(QWidget *eltern, const QStringList &endungen)
{
    QFileDialog dialog(eltern ? eltern->window() : nullptr, QString(), QString(), filter(endungen));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return waehle(dialog, eltern);
}
