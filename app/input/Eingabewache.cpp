#include "Eingabewache.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

Eingabewache::Eingabewache(QWidget *form) : QObject(form)
{
    const auto merke = [this] { m_geaendert = true; };
    for (QLineEdit *z : form->findChildren<QLineEdit *>()) {
        // A spin box's or a drop-down's own line is watched through them.
        if (qobject_cast<QAbstractSpinBox *>(z->parentWidget()) || qobject_cast<QComboBox *>(z->parentWidget()))
            continue;
        connect(z, &QLineEdit::textEdited, this, merke);
    }
    for (QPlainTextEdit *t : form->findChildren<QPlainTextEdit *>()) {
        // Only keys and pastes reach the document's undo stack; text the program sets does not.
        connect(t->document(), &QTextDocument::undoCommandAdded, this, merke);
    }
    for (QComboBox *c : form->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, merke);
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, merke);
    for (QAbstractSpinBox *s : form->findChildren<QAbstractSpinBox *>())
        if (QLineEdit *z = s->findChild<QLineEdit *>())
            connect(z, &QLineEdit::textEdited, this, merke);
}
