#include "FeedbackDialog.h"

#include "Dialoge.h"
#include "Feedback.h"
#include "SegmentKnoepfe.h"
#include "ZentrierterDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList feedbackArten{u"Fehler"_s, u"Wunsch"_s, u"Frage"_s};

constexpr int hoechstensZeilen = 5;

// Lines the hint takes at the field's width, as the field draws it while empty.
int hinweisZeilen(const QPlainTextEdit *feld)
{
    if (feld->placeholderText().isEmpty())
        return 1;
    const int rand = int(feld->document()->documentMargin());
    const int breite = qMax(1, feld->viewport()->width() - rand);
    const QRect noetig = feld->fontMetrics().boundingRect(QRect(0, 0, breite, 100000), Qt::AlignTop | Qt::TextWordWrap,
                                                          feld->placeholderText());
    const int zeile = feld->fontMetrics().lineSpacing();
    return (noetig.height() + zeile - 1) / zeile;
}

// Grows with its text, and from the start with its hint, up to five lines, then scrolls.
class BisFuenfZeilen : public QObject
{
public:
    explicit BisFuenfZeilen(QPlainTextEdit *feld) : QObject(feld), m_feld(feld)
    {
        feld->installEventFilter(this);
        QObject::connect(feld->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                         [this] { passe(); });
        passe();
    }

    void passe()
    {
        const int text = int(m_feld->document()->size().height());
        const int zeilen = qBound(1, qMax(text, hinweisZeilen(m_feld)), hoechstensZeilen);
        const int rahmen = m_feld->height() - m_feld->viewport()->height();
        // A few pixels to spare: an exact fit already shows the scroll bar.
        m_feld->setFixedHeight(zeilen * m_feld->fontMetrics().lineSpacing() + rahmen
                               + 2 * int(m_feld->document()->documentMargin()) + 4);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The hint's lines change with the width; the frame's with the style (focus, theme).
        bool neu = false;
        if (objekt == m_feld && ereignis->type() == QEvent::Resize) {
            const auto *groesse = static_cast<QResizeEvent *>(ereignis);
            neu = groesse->oldSize().width() != groesse->size().width();
        }
        if (objekt == m_feld && ereignis->type() == QEvent::StyleChange)
            neu = true;
        if (neu)
            QMetaObject::invokeMethod(this, [this] { passe(); }, Qt::QueuedConnection);
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    QPlainTextEdit *m_feld;
};

} // namespace

void feedbackDialog(QWidget *kontext)
{
    if (!kontext)
        return;
    auto *dialog = new ZentrierterDialog(kontext, u"Feedback senden"_s);
    dialog->setObjectName(u"feedbackDialog"_s);
    QVBoxLayout *spalte = dialog->inhalt();
    spalte->setSpacing(0);
    auto *art = new SegmentKnoepfe(feedbackArten);
    art->setzeAuswahl(1);
    // A click chooses the kind and leaves the focus in the text, where the next keys belong; the
    // keyboard still reaches the segments by Tab.
    for (int i = 0; i < feedbackArten.size(); ++i)
        art->segment(i)->setFocusPolicy(Qt::TabFocus);
    spalte->addWidget(art);
    spalte->addSpacing(12);
    auto *text = new QPlainTextEdit;
    text->setObjectName(u"feedbackText"_s);
    text->setPlaceholderText(
        u"Was ist passiert bzw. was wünschst du dir? Fließt direkt in die Weiterentwicklung ein."_s);
    text->setAccessibleName(u"Feedback"_s);
    text->setTabChangesFocus(true);
    text->setProperty("stil", u"umrandet"_s);
    new BisFuenfZeilen(text);
    spalte->addWidget(text);
    auto *fehlt = new QLabel(u"Text angeben"_s);
    fehlt->setObjectName(u"feedbackFehlt"_s);
    fehlt->setProperty("stil", u"fehler"_s);
    fehlt->setContentsMargins(14, 4, 14, 0);  // under the outlined field's text
    fehlt->hide();
    spalte->addWidget(fehlt);
    dialog->abbrechenKnopf();
    // A blank text is not sent: the dialog stays and says what is missing, rather than closing on nothing.
    QPushButton *senden = dialog->aktionKnopf(u"Senden"_s, false);
    QObject::connect(senden, &QPushButton::clicked, dialog, [dialog, text, fehlt] {
        if (!text->toPlainText().trimmed().isEmpty()) {
            dialog->accept();
            return;
        }
        fehlt->show();
        text->setAccessibleDescription(fehlt->text());
        text->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(text, &QPlainTextEdit::textChanged, fehlt, [text, fehlt] {
        if (fehlt->isHidden() || text->toPlainText().trimmed().isEmpty())
            return;
        fehlt->hide();
        text->setAccessibleDescription(QString());
    });

    QPointer<QWidget> ziel(kontext);
    QObject::connect(dialog, &QDialog::accepted, dialog, [ziel, art, text] {
        const QString inhalt = text->toPlainText().trimmed();
        if (inhalt.isEmpty() || !ziel)
            return;
        const QString nachricht = u"[%1] %2"_s.arg(feedbackArten.value(art->auswahl()), inhalt);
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
