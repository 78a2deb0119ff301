// Ends as the program does once it started the batch file: after an https request, through the machine's
// process layer and the program's main part, with the code the update gives. Under Wine the update test
// waits for it to be gone.
#include "HttpAbruf.h"
#include "Plattform.h"
#include "ProzessSchicht.h"
#include "TestServer.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {
int laufe(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestServer::vertraueTestCa();
    TestServer server;
    server.antworte("/version.json", {200, "{}"_ba, "application/json"});
    auto *abruf = HttpAbruf::get(QUrl(server.basis() + u"/version.json"_s), 8000, &app);
    QObject::connect(abruf, &HttpAbruf::fertig, &app, [] { ProzessSchicht::i().beende(0); });
    QObject::connect(abruf, &HttpAbruf::fehlgeschlagen, &app, [] { ProzessSchicht::i().beende(3); });
    return app.exec();
}
} // namespace

int main(int argc, char *argv[])
{
    return Plattform::hauptprogramm([&] { return laufe(argc, argv); });
}
