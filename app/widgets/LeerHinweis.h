#pragma once

#include <QWidget>

class QLabel;

// The centred notice of an empty list or a record deleted while shown: a large symbol, a title
// and, only when given, a muted line of text.
class LeerHinweis : public QWidget
{
    Q_OBJECT

public:
    LeerHinweis(char32_t icon, const QString &titel, const QString &text = {}, QWidget *parent = nullptr);

    QLabel *titel() const { return m_titel; }
    QLabel *text() const { return m_text; }

private:
    QLabel *m_titel;
    QLabel *m_text = nullptr;
};
