#pragma once

// What the update and feedback tests share: a window, a documents folder whose korvi_server names the
// local test server, and the message shown at the bottom.

#include "AnbieterServer.h"
#include "Plattform.h"
#include "Snackbar.h"
#include "TestServer.h"
#include "TestUmgebung.h"

#include <QTest>
#include <QWidget>

struct UpdateUmgebung
{
    TestUmgebung u;
    TestServer server;
    QWidget fenster;

    explicit UpdateUmgebung(bool vertraut = true) : server(vertraut)
    {
        setzeServer(server.basis());
        fenster.resize(900, 700);
        fenster.show();
    }

    void setzeServer(const QString &adresse)
    {
        TestUmgebung::schreibeDatei(Plattform::pfad(u.dokumente(), AnbieterServer::dateiName), adresse.toUtf8());
    }

    void manifest(const QByteArray &json, int status = 200)
    {
        server.antworte("/version.json", {status, json, "application/json"});
    }

    QString snack() const
    {
        const Snackbar *s = Snackbar::aktuelle(const_cast<QWidget *>(&fenster));
        return s ? s->text() : QString();
    }
};
