#pragma once

// The steps a user takes in a list of painted rows, with the real pointer: a row clicked open, the page
// left by its back arrow, a row deleted on its page; and the list as a screen reader finds it after each
// step, every row read through its accessible.

#include "EchteEingabe.h"
#include "Modellwache.h"
#include "Navigation.h"
#include "OberflaechenTest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

namespace Listenschritte {

using namespace Qt::Literals::StringLiterals;

// A press and release of the left button in the middle of w (or at `punkt`), as the pointer gives them.
inline void klicke(QWidget *w, QPoint punkt = {})
{
    QVERIFY2(w, "nothing to click");
    QVERIFY2(w->isVisible(), qPrintable(w->objectName() + u" is hidden"_s));
    EchteEingabe::klick(EchteEingabe::auf(w, punkt), EchteEingabe::spaeter());
}

// The first row whose accessible text begins so; invalid when none.
inline QModelIndex zeile(const QAbstractItemView *liste, const QString &anfang)
{
    const QAbstractItemModel *m = liste->model();
    for (int i = 0; m && i < m->rowCount(liste->rootIndex()); ++i) {
        const QModelIndex index = m->index(i, 0, liste->rootIndex());
        if (index.data(Qt::AccessibleTextRole).toString().startsWith(anfang))
            return index;
    }
    return {};
}

// Clicks the row `x` pixels from its left (its middle when -1) and near its top, where its card is also
// when the last row keeps room below it; scrolled into view first.
inline void klickeZeile(QAbstractItemView *liste, const QString &anfang, int x = -1)
{
    const QModelIndex index = zeile(liste, anfang);
    QVERIFY2(index.isValid(), qPrintable(u"no row "_s + anfang));
    liste->scrollTo(index);
    QCoreApplication::processEvents();
    const QRect r = liste->visualRect(index);
    klicke(liste->viewport(), QPoint(x < 0 ? r.center().x() : r.left() + x, r.top() + qMin(r.height() / 2, 28)));
}

// Every row of the list as a screen reader reads it: as many children as rows, each named as its row
// and asked for its state and actions; and what the model's watch (if it has one) found so far.
inline void pruefeZugang(QAbstractItemView *liste)
{
    if (const Modellwache *wache = Modellwache::von(liste->model()))
        QVERIFY2(wache->fehler().isEmpty(), qPrintable(wache->fehler().join(u'\n')));
    QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(liste);
    QVERIFY(zugang);
    const int zeilen = liste->model()->rowCount(liste->rootIndex());
    QCOMPARE(zugang->childCount(), zeilen);
    for (int i = 0; i < zeilen; ++i) {
        QAccessibleInterface *kind = zugang->child(i);
        QVERIFY(kind && kind->isValid());
        QCOMPARE(kind->text(QAccessible::Name),
                 liste->model()->index(i, 0, liste->rootIndex()).data(Qt::AccessibleTextRole).toString());
        QVERIFY(!kind->state().invalid);
        if (QAccessibleActionInterface *a = kind->actionInterface())
            a->actionNames();
    }
    if (QAccessibleInterface *fokus = zugang->focusChild())
        QVERIFY(fokus->isValid());
}

// The page over the list, left by its back arrow.
inline void zurueck(Navigation &nav)
{
    QWidget *seite = nav.oben();
    klicke(OberflaechenTest::aktion(seite, u"Zurück"_s));
    QTRY_VERIFY(nav.oben() != seite);
}

// "Löschen" on the page on top and "Löschen" in the question it asks; the page closes.
inline void loescheAufSeite(Navigation &nav)
{
    QWidget *seite = nav.oben();
    QTRY_VERIFY(OberflaechenTest::aktion(seite, u"Löschen"_s));
    klicke(OberflaechenTest::aktion(seite, u"Löschen"_s));
    QDialog *frage = OberflaechenTest::dialog(&nav);
    QVERIFY(frage);
    QVERIFY(QTest::qWaitForWindowExposed(frage));
    klicke(OberflaechenTest::knopf(frage, u"Löschen"_s));
    QTRY_VERIFY(nav.oben() != seite);
}

} // namespace Listenschritte
