/*
 * Shows the installation's progress as one text line above a busy bar; fortschrittsText makes that
 * text from received and announced bytes.
 */
#include "UpdateFortschritt.h"

#include "Klartext.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Update {

QString fortschrittsText(qint64 empfangen, qint64 laenge)
{
    if (laenge >= 1) {
        // Whole percent, halves away from zero, in integers so that 12.5 % cannot become 12.
        const qint64 prozent = (empfangen * 200 + laenge) / (2 * laenge);
        return u"Herunterladen … %1 %"_s.arg(prozent);
    }
    // Without an announced length: 1572864 bytes show as "1.5 MB".
    return u"Herunterladen … %1 MB"_s.arg(QString::number(double(empfangen) / 1048576.0, 'f', 1));
}

UpdateFortschritt::UpdateFortschritt(QWidget *kontext) : ZentrierterDialog(kontext, u"Update wird installiert"_s)
{
    setObjectName(u"updateFortschritt"_s);
    QVBoxLayout *spalte = inhalt();
    spalte->setSpacing(0);
    m_text = klartextLabel({});
    m_text->setObjectName(u"fortschritt"_s);
    spalte->addWidget(m_text);
    spalte->addSpacing(14);
    auto *balken = new QProgressBar;
    // A range of 0 to 0 makes the bar an endless busy indicator; the numbers are in the text.
    balken->setRange(0, 0);
    balken->setTextVisible(false);
    balken->setFixedHeight(4);
    balken->setAccessibleName(u"Fortschritt"_s);
    spalte->addWidget(balken);
}

QString UpdateFortschritt::text() const { return m_text->text(); }

void UpdateFortschritt::setzeText(const QString &text)
{
    // Each received piece sets the text, but textGeaendert fires only on a real change.
    if (text == m_text->text())
        return;
    m_text->setText(text);
    m_text->setAccessibleName(text);
    emit textGeaendert(text);
}

// Calls done directly, since reject is overridden to do nothing.
void UpdateFortschritt::schliessen() { QDialog::done(QDialog::Rejected); }

} // namespace Update
