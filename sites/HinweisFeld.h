#pragma once

#include <QWidget>

class QLabel;
class HinweisTextFeld;

// A form's text field with a note below it, replaced by the error while there is one, and a hint
// inside the field while it has the focus and no text.
class HinweisFeld : public QWidget
{
    Q_OBJECT

public:
    HinweisFeld(const QString &label, const QString &notiz = {}, const QString &hinweis = {},
                QWidget *parent = nullptr);

    HinweisTextFeld *feld() const { return m_feld; }
    QString text() const;
    void setText(const QString &text);
    // An empty text removes the error and brings the note back.
    void setzeFehler(const QString &fehler);
    QString fehler() const;
    QLabel *notiz() const { return m_notiz; }

private:
    HinweisTextFeld *m_feld;
    QLabel *m_notiz = nullptr;
};
