#pragma once

// Finding the shown controls of a screen in GUI tests: fields by their label, buttons by their text,
// the dialog open over a window, and whether a screen's data has arrived.

#include "RepoBuilder.h"
#include "TextFeld.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace OberflaechenTest {

inline TextFeld *feld(const QWidget *in, const QString &label)
{
    for (TextFeld *f : in->findChildren<TextFeld *>())
        if (f->label() == label)
            return f;
    return nullptr;
}

// The shown button with this text or, for an icon button, this accessible name.
inline QAbstractButton *knopf(const QWidget *in, const QString &text)
{
    for (QAbstractButton *k : in->findChildren<QAbstractButton *>())
        if ((k->text() == text || k->accessibleName() == text) && k->isVisibleTo(in->window()))
            return k;
    return nullptr;
}

// An icon button by its accessible name (its tooltip).
inline QAbstractButton *aktion(const QWidget *in, const QString &name)
{
    for (QAbstractButton *k : in->findChildren<QAbstractButton *>())
        if (k->accessibleName() == name && k->isVisibleTo(in->window()))
            return k;
    return nullptr;
}

// The topmost dialog shown over the window, if any.
inline QDialog *dialog(const QWidget *fenster)
{
    QDialog *oben = nullptr;
    for (QDialog *d : fenster->window()->findChildren<QDialog *>())
        if (d->isVisible())
            oben = d;
    return oben;
}

inline QStringList texte(const QWidget *in)
{
    QStringList t;
    for (const QLabel *l : in->findChildren<QLabel *>())
        if (l->isVisibleTo(in->window()) && !l->text().isEmpty())
            t << l->text();
    return t;
}

inline void klicke(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Whether a shown label reads exactly this text.
inline bool zeigt(const QWidget *in, const QString &text)
{
    for (const QLabel *l : in->findChildren<QLabel *>())
        if (l->isVisibleTo(in->window()) && l->text() == text)
            return true;
    return false;
}

// The message of a dialog built by the shared dialog helpers.
inline QString dialogText(const QDialog *d)
{
    const auto *text = d->findChild<QLabel *>(QStringLiteral("text"));
    return text ? text->text() : QString();
}

// Every data loader on the screen has applied a result.
inline bool geladen(const QWidget *seite)
{
    const auto builder = seite->findChildren<RepoBuilderBasis *>();
    return !builder.isEmpty() && std::all_of(builder.cbegin(), builder.cend(), [](auto *b) { return b->geladen(); });
}

} // namespace OberflaechenTest
