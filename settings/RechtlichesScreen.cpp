#include "RechtlichesScreen.h"

#include "Spalte.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>

using namespace Qt::Literals::StringLiterals;

RechtlichesScreen::RechtlichesScreen(const QString &titel, const QString &text, QWidget *parent)
    : Seite(titel, parent)
{
    setObjectName(u"rechtlichesScreen"_s);
    // A read-only editor rather than a label: the text can be marked and copied, and takes a line height.
    m_text = new QTextEdit;
    m_text->setObjectName(u"rechtsText"_s);
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setFrameShape(QFrame::NoFrame);
    // Text on the page's surface, not in a field.
    m_text->setStyleSheet(u"QTextEdit { background: transparent; border: none; border-radius: 0; padding: 0; }"_s);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAccessibleName(titel);
    QFont f = m_text->font();
    f.setPixelSize(14);
    m_text->setFont(f);
    m_text->setPlainText(text);
    QTextFrameFormat rand = m_text->document()->rootFrame()->frameFormat();
    rand.setMargin(0);
    rand.setTopMargin(16);
    rand.setBottomMargin(16);
    m_text->document()->rootFrame()->setFrameFormat(rand);
    QTextCursor alles(m_text->document());
    alles.select(QTextCursor::Document);
    QTextBlockFormat zeilen;
    zeilen.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    alles.mergeBlockFormat(zeilen);
    setzeInhalt(inSpalte(m_text));
}

QString RechtlichesScreen::text() const { return m_text->toPlainText(); }
