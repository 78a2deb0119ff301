#pragma once

// Finding and working the real controls of a screen in the site screen tests.

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace Bedienung {

// The visible button with this text (or, for icon buttons, this accessible name).
inline QAbstractButton *knopf(const QWidget *in, const QString &text)
{
    for (QAbstractButton *b : in->findChildren<QAbstractButton *>())
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    return nullptr;
}

inline void klicke(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The dialog open over the window, if any.
inline QDialog *dialog(const QWidget *fenster)
{
    for (QDialog *d : fenster->findChildren<QDialog *>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// Whether a visible label shows exactly this text.
inline bool zeigt(const QWidget *in, const QString &text)
{
    for (const QLabel *l : in->findChildren<QLabel *>())
        if (l->isVisible() && l->text() == text)
            return true;
    return false;
}

inline QString dialogText(const QDialog *d)
{
    const auto *text = d->findChild<QLabel *>(QStringLiteral("text"));
    return text ? text->text() : QString();
}

} // namespace Bedienung
