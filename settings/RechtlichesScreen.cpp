#include "RechtlichesScreen.h"

#include <QHBoxLayout>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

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
    // Lines stay short enough to read in a wide window.
    m_text->setMaximumWidth(760);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAccessibleName(titel);
    QFont f = m_text->font();
    f.setPixelSize(14);
    m_text->setFont(f);
    m_text->document()->setDocumentMargin(20);
    m_text->setPlainText(text);
    QTextCursor alles(m_text->document());
    alles.select(QTextCursor::Document);
    QTextBlockFormat zeilen;
    zeilen.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    alles.mergeBlockFormat(zeilen);
    auto *flaeche = new QWidget;
    auto *zeile = new QHBoxLayout(flaeche);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(m_text);
    setzeInhalt(flaeche);
}

QString RechtlichesScreen::text() const { return m_text->toPlainText(); }
