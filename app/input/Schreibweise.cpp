/*
 * Adds two ways of shifting typed letters to a QLineEdit without subclassing it. Capitals come
 * from a validator that wraps the field's existing validator, so the earlier rules run first and
 * the text is uppercased after them; this covers typing, pasting and text set later. Word starts
 * come from an event filter that catches a single small letter at a word's start, resends it as a
 * capital to the same field and swallows the original. Both helper objects are parented to the
 * field.
 */
#include "Schreibweise.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// Capitals on top of what the field's own validator (one line, say) allows.
class Grossschrift : public QValidator
{
public:
    Grossschrift(const QValidator *vorher, QObject *parent) : QValidator(parent), m_vorher(vorher) {}

    State validate(QString &text, int &stelle) const override
    {
        // A wrapped validator that has been deleted reads as null through the QPointer and then
        // counts as Acceptable.
        const State zustand = m_vorher ? m_vorher->validate(text, stelle) : Acceptable;
        if (zustand == Invalid)
            return zustand;
        // "ß" becomes "SS": the cursor stays behind what was typed.
        stelle = int(text.left(stelle).toUpper().size());
        text = text.toUpper();
        return zustand;
    }

    void fixup(QString &text) const override
    {
        if (m_vorher)
            m_vorher->fixup(text);
        text = text.toUpper();
    }

private:
    QPointer<const QValidator> m_vorher;
};

class Wortanfang : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        auto *zeile = qobject_cast<QLineEdit *>(objekt);
        if (!zeile || zeile->isReadOnly())
            return false;
        if (ereignis->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(ereignis);
            // Shortcuts such as Ctrl+A keep their letter and pass through unchanged.
            if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                || !_amWortanfang(zeile, taste->text()))
                return false;
            QKeyEvent gross(taste->type(), taste->key(), taste->modifiers(), taste->text().toUpper(),
                            taste->isAutoRepeat(), taste->count());
            // The resent event passes this filter again, but its text is no longer small, so
            // _amWortanfang refuses it and it reaches the field.
            QCoreApplication::sendEvent(zeile, &gross);
            return true;
        }
        if (ereignis->type() == QEvent::InputMethod) {
            const auto *eingabe = static_cast<QInputMethodEvent *>(ereignis);
            // Composition still in progress, and commits that replace surrounding text, are left
            // to the input method.
            if (!eingabe->preeditString().isEmpty() || eingabe->replacementLength() != 0
                || !_amWortanfang(zeile, eingabe->commitString()))
                return false;
            QInputMethodEvent gross;
            gross.setCommitString(eingabe->commitString().toUpper());
            QCoreApplication::sendEvent(zeile, &gross);
            return true;
        }
        return false;
    }

private:
    // One small letter about to be written at the start of a word.
    static bool _amWortanfang(const QLineEdit *zeile, const QString &text)
    {
        if (text.size() != 1 || !text.front().isLower())
            return false;
        // With a selection, the typed letter replaces it, so the start of the word is judged at
        // the selection's start.
        const int stelle = zeile->hasSelectedText() ? zeile->selectionStart() : zeile->cursorPosition();
        return stelle == 0 || zeile->text().at(stelle - 1).isSpace();
    }
};

} // namespace

namespace Schreibweise {

void grossbuchstaben(QLineEdit *zeile)
{
    // The field owns the new validator, which consults the previous one first.
    zeile->setValidator(new Grossschrift(zeile->validator(), zeile));
    // Asks on-screen keyboards to offer capitals as well.
    zeile->setInputMethodHints(zeile->inputMethodHints() | Qt::ImhUppercaseOnly);
}

void wortanfaenge(QLineEdit *zeile)
{
    zeile->installEventFilter(new Wortanfang(zeile));
}

} // namespace Schreibweise
