#include "HinweisFeld.h"

#include "TextFeld.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

HinweisFeld::HinweisFeld(const QString &label, const QString &notiz, const QString &hinweis, QWidget *parent)
    : QWidget(parent), m_feld(new TextFeld(label)), m_hinweis(hinweis)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_feld);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    spalte->addWidget(m_feld);
    if (!notiz.isEmpty()) {
        m_notiz = new QLabel(notiz);
        m_notiz->setTextFormat(Qt::PlainText);
        m_notiz->setWordWrap(true);
        m_notiz->setProperty("stil", u"klein"_s);
        m_notiz->setContentsMargins(16, 0, 16, 0);
        spalte->addWidget(m_notiz);
        m_feld->zeile()->setAccessibleDescription(notiz);
    }
    if (!hinweis.isEmpty())
        m_feld->zeile()->installEventFilter(this);
}

QString HinweisFeld::text() const { return m_feld->text(); }
void HinweisFeld::setText(const QString &text) { m_feld->setText(text); }
QString HinweisFeld::fehler() const { return m_feld->fehler(); }

void HinweisFeld::setzeFehler(const QString &fehler)
{
    m_feld->setzeFehler(fehler);
    if (m_notiz) {
        m_notiz->setVisible(fehler.isEmpty());
        if (fehler.isEmpty())
            m_feld->zeile()->setAccessibleDescription(m_notiz->text());
    }
}

bool HinweisFeld::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The hint would lie under the label while the label sits in the middle of the field.
    if (objekt == m_feld->zeile()) {
        if (ereignis->type() == QEvent::FocusIn)
            m_feld->zeile()->setPlaceholderText(m_hinweis);
        else if (ereignis->type() == QEvent::FocusOut)
            m_feld->zeile()->setPlaceholderText(QString());
    }
    return QWidget::eventFilter(objekt, ereignis);
}
