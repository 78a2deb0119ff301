#pragma once

#include <QWidget>
#include <functional>

// The consent page in front of everything else on the first start. "Akzeptieren und loslegen" writes the
// consent marker and then runs onAkzeptiert; the page never closes itself, the root screen replaces it.
class ZustimmungsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ZustimmungsScreen(std::function<void()> onAkzeptiert, QWidget *parent = nullptr);

private:
    void _akzeptieren();
    // Opens one legal text as a page over the consent page.
    void oeffne(const QString &titel, const QString &text);

    std::function<void()> m_onAkzeptiert;
};
