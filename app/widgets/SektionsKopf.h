#pragma once

#include <QWidget>

class QLabel;
class QLayout;
class QPushButton;

// The heading of a block of a page, in the medium title style, with an optional text button at its right.
class SektionsKopf : public QWidget
{
    Q_OBJECT

public:
    explicit SektionsKopf(const QString &titel, QWidget *parent = nullptr);

    // The text button at the right, created on the first call.
    QPushButton *knopf(char32_t icon, const QString &text);
    QLabel *titel() const { return m_titel; }

private:
    QLabel *m_titel;
    QPushButton *m_knopf = nullptr;
};

// A line in the muted text colour that says why a block is empty.
QLabel *hinweisZeile(const QString &text, QWidget *parent = nullptr);

// Takes every item out of the layout; its widgets go once the current event is handled, as one of
// them may be the one handling it.
void leere(QLayout *layout);
