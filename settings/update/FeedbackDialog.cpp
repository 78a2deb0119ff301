#include "FeedbackDialog.h"

#include "Dialoge.h"
#include "Feedback.h"
#include "SegmentKnoepfe.h"
#include "ZentrierterDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kategorien{u"Fehler"_s, u"Wunsch"_s, u"Frage"_s};

// Grows with its text from one line to five, then scrolls.
void bisFuenfZeilen(QPlainTextEdit *feld)
{
    auto passe = [feld] {
        const int zeilen = qBound(1, int(feld->document()->size().height()), 5);
        const QMargins rand = feld->contentsMargins();
        // A few pixels to spare: an exact fit already shows the scroll bar.
        feld->setFixedHeight(zeilen * feld->fontMetrics().lineSpacing() + rand.top() + rand.bottom()
                             + 2 * int(feld->document()->documentMargin()) + 4);
    };
    QObject::connect(feld->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, feld,
                     passe);
    passe();
}

} // namespace

void feedbackDialog(QWidget *kontext)
{
    if (!kontext)
        return;
    auto *dialog = new ZentrierterDialog(kontext, u"Feedback senden"_s);
    dialog->setObjectName(u"feedbackDialog"_s);
    QVBoxLayout *spalte = dialog->inhalt();
    spalte->setSpacing(0);
    auto *art = new SegmentKnoepfe(kategorien);
    art->setzeAuswahl(1);
    spalte->addWidget(art);
    spalte->addSpacing(12);
    auto *text = new QPlainTextEdit;
    text->setObjectName(u"feedbackText"_s);
    text->setPlaceholderText(
        u"Was ist passiert bzw. was wünschst du dir? Fließt direkt in die Weiterentwicklung ein."_s);
    text->setAccessibleName(u"Feedback"_s);
    text->setTabChangesFocus(true);
    bisFuenfZeilen(text);
    spalte->addWidget(text);
    dialog->abbrechenKnopf();
    dialog->aktionKnopf(u"Senden"_s);

    QPointer<QWidget> ziel(kontext);
    QObject::connect(dialog, &QDialog::accepted, dialog, [ziel, art, text] {
        const QString inhalt = text->toPlainText().trimmed();
        if (inhalt.isEmpty() || !ziel)
            return;
        const QString nachricht = u"[%1] %2"_s.arg(kategorien.value(art->auswahl()), inhalt);
        sendeFeedback(nachricht, ziel, [ziel](bool angekommen) {
            if (ziel)
                zeigeSnack(ziel, angekommen ? u"Danke! Dein Feedback ist angekommen."_s
                                            : u"Senden fehlgeschlagen — bitte später erneut versuchen."_s);
        });
    });
    dialog->open();
    // After the dialog has given focus to its default button.
    QTimer::singleShot(0, text, [text] { text->setFocus(Qt::OtherFocusReason); });
}
