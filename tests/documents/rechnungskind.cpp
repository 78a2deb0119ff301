// A program that makes one invoice, for the tests that kill it while it does: it opens the store in the
// given documents and temporary folders, makes a final invoice ("rechnung") or a progress invoice of
// 250 € ("abschlag") for the site, says on its standard output where it is, and at the given step waits on
// its standard input until the test kills it.
//
//   rechnungskind <documents> <temp> <rechnung|abschlag> <site id> <step>
//
// Steps: 1 the row stored, 2 the e-invoice written, 3 the PDF written, 4 the invoice whole.

#include "Plattform.h"
#include "Rechnungen.h"
#include "Repo.h"

#include <QGuiApplication>
#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void warte(const QByteArray &zeile)
{
    std::fputs(zeile.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 6) {
        std::fprintf(stderr, "usage: rechnungskind <documents> <temp> <rechnung|abschlag> <site id> <step>\n");
        return 2;
    }
    Plattform::setzeDokumentePfad(a[1]);
    Plattform::setzeTempPfad(a[2]);
    const int halt = a[5].toInt();
    setzeRechnungsHaken([halt](int s) {
        if (s == halt)
            warte("schritt " + QByteArray::number(s));
    });
    try {
        Repo::i().init();
        const qint64 baustelle = a[4].toLongLong();
        const PdfDokument d = a[3] == u"abschlag"_s ? erstelleAbschlag(baustelle, 250) : erstelleRechnung(baustelle);
        warte("schritt 4 " + d.dateiname().toUtf8());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
