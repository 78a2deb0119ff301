#pragma once

// German as the one locale: number and date forms, and Qt's own texts of standard dialogs.
void richteDeutschEin();
