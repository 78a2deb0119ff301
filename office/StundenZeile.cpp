/*
 * Builds one row in a list of recorded hours and handles deleting it. The row shows a clock
 * symbol, a title with the hours and a name, and a second line that joins the date, the time span
 * with its break, and the note. The delete button asks for confirmation and then removes the entry
 * by its id through the repository. The row does not change or remove itself here, and a failed
 * delete is not shown.
 */
#include "Stunden.h"

#include "Datum.h"
#include "Dialoge.h"
#include "ElidierterText.h"
#include "Format.h"
#include "Icon.h"
#include "Knoepfe.h"
#include "Repo.h"
#include "Thema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

class UhrSymbol : public QWidget
{
public:
    UhrSymbol() { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FarbRollen &r = Thema::i().rollen();
        QPainter p(this);
        // Uses the theme's tertiary colour and falls back to secondary when the theme has no valid
        // tertiary.
        Icon::male(p, QRectF(rect()), u"schedule"_s, r.tertiary.isValid() ? r.tertiary : r.secondary);
    }
};

QLabel *text(const QString &inhalt, int pixel, const QString &stil = {})
{
    // Wrapped inside a word too: a long note typed without blanks never widens the page.
    auto *l = new ElidierterText;
    l->setzeZeilen(0);
    l->setText(inhalt);
    QFont f = l->font();
    f.setPixelSize(pixel);
    l->setFont(f);
    if (!stil.isEmpty())
        l->setProperty("stil", stil);
    return l;
}

} // namespace

StundenZeile::StundenZeile(const StundenEintrag &eintrag, bool mitBaustelle, QWidget *parent)
    : QWidget(parent), m_eintrag(eintrag)
{
    QStringList unten{Datum::schoen(eintrag.datum)};
    // The span and break appear only when both start_min and ende_min test true. An entry given as
    // a plain duration shows only its date and note.
    if (eintrag.start_min && eintrag.ende_min) {
        unten << eintrag.zeitspanne();
        if (eintrag.pause_min > 0)
            unten << QString::number(eintrag.pause_min) + u" min Pause"_s;
    }
    if (!eintrag.notiz.isEmpty())
        unten << eintrag.notiz;
    // mitBaustelle picks the site name for the title; otherwise the employee's name is used. The
    // result looks like "hours · name".
    m_titel = text(formatStunden(eintrag.stunden) + u" · "_s + (mitBaustelle ? eintrag.ba_name : eintrag.m_name), 14);
    m_unterzeile = text(unten.join(u" · "_s), 12, u"klein"_s);
    // Joins both lines so a screen reader announces the whole row at once.
    setAccessibleName(m_titel->text() + u", "_s + m_unterzeile->text());

    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(16, 6, 4, 6);
    zeile->setSpacing(16);
    zeile->addWidget(new UhrSymbol, 0, Qt::AlignVCenter);
    auto *texte = new QVBoxLayout;
    texte->setSpacing(1);
    texte->addWidget(m_titel);
    texte->addWidget(m_unterzeile);
    zeile->addLayout(texte, 1);
    auto *loeschen = Knoepfe::icon(Icon::deleteOutline, u"Eintrag löschen"_s);
    // Repeats the row's full name, so the delete buttons of several rows can be told apart by a
    // screen reader.
    loeschen->setAccessibleName(u"Eintrag löschen: "_s + accessibleName());
    loeschen->setIconSize(QSize(20, 20));
    connect(loeschen, &QToolButton::clicked, this, &StundenZeile::_loeschen);
    zeile->addWidget(loeschen, 0, Qt::AlignVCenter);
}

QString StundenZeile::titel() const { return m_titel->text(); }
QString StundenZeile::unterzeile() const { return m_unterzeile->text(); }

void StundenZeile::_loeschen()
{
    // The callback captures only the id, so it does not depend on this row still existing when the
    // answer comes.
    const qint64 id = m_eintrag.id;
    bestaetigen(this, u"Stunden löschen?"_s,
                formatStunden(m_eintrag.stunden) + u" vom "_s + Datum::schoen(m_eintrag.datum) + u" werden gelöscht."_s,
                [id](bool ja) {
                    if (!ja)
                        return;
                    try {
                        Repo::i().loescheStunden(id);
                    } catch (const std::exception &) {
                        // Nothing is shown; the list stays as stored.
                    }
                });
}
