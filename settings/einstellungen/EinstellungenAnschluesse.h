#pragma once

#include <functional>

class QWidget;

// What the settings tab opens of the LAN transfer, the self-update and the feedback, which live in
// libraries of their own; the application sets these once at start. The entry of a hook left empty
// is shown but cannot be used.
struct EinstellungenAnschluesse
{
    // The transfer page, opened on top of the tab.
    std::function<QWidget *()> syncScreen;
    // The update check on request, with the tab as context for its messages and dialogs.
    std::function<void(QWidget *kontext)> sucheUpdate;
    std::function<void(QWidget *kontext)> feedbackDialog;
};

EinstellungenAnschluesse &einstellungenAnschluesse();
