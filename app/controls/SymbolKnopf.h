#pragma once

#include <QToolButton>

// The application's icon button: a tool button that shows the keyboard focus as a ring (Zustand.h). The
// style sheet draws tool buttons without the style's focus frame, so the ring comes with the button.
class SymbolKnopf : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
};
