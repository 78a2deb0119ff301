#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace Update {

// The archive address can be installed or opened only as an https address.
bool installierbar(const QString &windows);

// The offer of a newer version: "Später", "Im Browser laden" (only with an installable archive) and
// "Jetzt installieren" (enabled only then).
void zeigeUpdateAngebot(QWidget *kontext, const QString &version, const QString &notizen, const QString &windows);

} // namespace Update
