#pragma once

#include <QWidget>

class QTextEdit;

// One legal text as a page of its own: the title in the top bar, the text selectable below, unchanged.
class RechtlichesScreen : public QWidget
{
    Q_OBJECT

public:
    RechtlichesScreen(const QString &titel, const QString &text, QWidget *parent = nullptr);

    QString titel() const { return m_titel; }
    QString text() const;

signals:
    void zurueck();

private:
    QString m_titel;
    QTextEdit *m_text;
};
