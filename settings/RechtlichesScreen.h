#pragma once

#include "Seite.h"

class QTextEdit;

// One legal text as a page of its own: the title in the app bar, the text selectable below, unchanged.
class RechtlichesScreen : public Seite
{
    Q_OBJECT

public:
    RechtlichesScreen(const QString &titel, const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    QTextEdit *m_text;
};
