#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// The native dialogs to save a file and to choose one; tests put a double in their place.
class DateiDialog
{
public:
    virtual ~DateiDialog() = default;
    // The chosen path, none when the user cancels. The dialog asks before a file is replaced.
    virtual std::optional<QString> speichernUnter(QWidget *eltern, const QString &titel, const QString &vorschlag,
                                                  const QStringList &endungen) = 0;
    // One existing file with one of the extensions; none when the user cancels.
    virtual std::optional<QString> oeffnen(QWidget *eltern, const QStringList &endungen) = 0;

    static DateiDialog &aktuell();
    // None returns to the native dialog.
    static void setze(std::unique_ptr<DateiDialog> dialog);
};

class QtDateiDialog : public DateiDialog
{
public:
    std::optional<QString> speichernUnter(QWidget *eltern, const QString &titel, const QString &vorschlag,
                                          const QStringList &endungen) override;
    std::optional<QString> oeffnen(QWidget *eltern, const QStringList &endungen) override;
};
