/*
 * Builds the offer of a newer version and acts only once the dialog has finished: the browser
 * choice opens the archive address, the install choice starts the self-update, anything else does
 * nothing. installierbar decides whether those two choices are offered.
 */
#include "UpdateAngebot.h"

#include "Icon.h"
#include "Klartext.h"
#include "Links.h"
#include "SelbstUpdate.h"
#include "Version.h"
#include "ZentrierterDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Update {

namespace {
// Above QDialog::Rejected (0) and Accepted (1), so "Später" or a rejected dialog never matches
// these.
enum Wahl { browser = 2, installieren = 3 };
} // namespace

bool installierbar(const QString &windows)
{
    const QUrl url(windows, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty();
}

void zeigeUpdateAngebot(QWidget *kontext, const QString &version, const QString &notizen, const QString &windows)
{
    auto *dialog = new ZentrierterDialog(kontext, u"Update auf Version "_s + version);
    dialog->setObjectName(u"updateAngebot"_s);
    QVBoxLayout *inhalt = dialog->inhalt();
    inhalt->setSpacing(0);
    inhalt->addWidget(klartextLabel(u"Installiert: %1 — verfügbar: %2"_s.arg(installierteVersion(), version)));
    if (!notizen.isEmpty()) {
        inhalt->addSpacing(10);
        auto *text = klartextLabel(notizen);
        text->setObjectName(u"notizen"_s);
        inhalt->addWidget(text);
    }
    inhalt->addSpacing(10);
    inhalt->addWidget(klartextLabel(
        u"Die App lädt das Update, installiert es und startet sich neu. Daten bleiben erhalten."_s, u"klein"_s));

    const bool moeglich = installierbar(windows);
    dialog->abbrechenKnopf(u"Später"_s);
    if (moeglich) {
        QPushButton *laden = dialog->abbrechenKnopf(u"Im Browser laden"_s);
        // abbrechenKnopf wires the button to reject; this one ends the dialog with browser
        // instead.
        QObject::disconnect(laden, &QPushButton::clicked, dialog, &QDialog::reject);
        QObject::connect(laden, &QPushButton::clicked, dialog, [dialog] { dialog->done(browser); });
    }
    QPushButton *jetzt = dialog->aktionKnopf(u"Jetzt installieren"_s, false);
    jetzt->setIcon(Icon::icon(u"install_desktop"_s, [](const FarbRollen &r) { return r.onPrimary; }));
    // Shown but disabled when the address cannot be installed.
    jetzt->setEnabled(moeglich);
    QObject::connect(jetzt, &QPushButton::clicked, dialog, [dialog] { dialog->done(installieren); });

    QPointer<QWidget> ziel(kontext);
    QObject::connect(dialog, &QDialog::finished, dialog, [ziel, windows](int wahl) {
        // The widget may have been destroyed while the dialog was open.
        if (!ziel)
            return;
        if (wahl == browser)
            Links::i().oeffne(QUrl(windows));
        else if (wahl == installieren)
            _windowsSelbstUpdate(ziel, windows);
    });
    dialog->open();
}

} // namespace Update
