/*
 * Wraps a HinweisTextFeld with an optional plain-text note below it. Text and error calls pass
 * through to the field, and the note label is hidden while an error is set, so only one message
 * shows under the field.
 */
#include "HinweisFeld.h"

#include "HinweisTextFeld.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

HinweisFeld::HinweisFeld(const QString &label, const QString &notiz, const QString &hinweis, QWidget *parent)
    : QWidget(parent), m_feld(new HinweisTextFeld(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus given to the wrapper lands in the text field.
    setFocusProxy(m_feld);
    m_feld->setzeHinweis(hinweis);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    spalte->addWidget(m_feld);
    // With an empty note no label is made and m_notiz stays null, which setzeFehler checks before
    // touching it.
    if (!notiz.isEmpty()) {
        m_notiz = new QLabel(notiz);
        m_notiz->setTextFormat(Qt::PlainText);
        m_notiz->setWordWrap(true);
        m_notiz->setProperty("stil", u"klein"_s);
        m_notiz->setContentsMargins(16, 0, 16, 0);
        spalte->addWidget(m_notiz);
        m_feld->setzeNotiz(notiz);
    }
}

QString HinweisFeld::text() const { return m_feld->text(); }
void HinweisFeld::setText(const QString &text) { m_feld->setText(text); }
QString HinweisFeld::fehler() const { return m_feld->fehler(); }

void HinweisFeld::setzeFehler(const QString &fehler)
{
    m_feld->setzeFehler(fehler);
    if (m_notiz)
        m_notiz->setVisible(fehler.isEmpty());
}
