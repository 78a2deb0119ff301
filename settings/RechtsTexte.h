#pragma once

#include <QString>

// The terms and the privacy statement, shown by the consent page and the settings tab alike.
const QString &agbText();
const QString &datenschutzText();
