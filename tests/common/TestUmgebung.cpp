#include "TestUmgebung.h"

#include "Plattform.h"
#include "Repo.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

TestUmgebung::TestUmgebung()
{
    QDir(m_dir.path()).mkpath(u"Dokumente"_s);
    QDir(m_dir.path()).mkpath(u"tmp"_s);
    Plattform::setzeDokumentePfad(dokumente());
    Plattform::setzeTempPfad(temp());
    setzeZeit(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    Plattform::setzeUhr([this] { return m_mikro; });
    // Nothing listens on port 1 here: a test that reaches for the provider's server is refused at once.
    Plattform::setzeStandardServer(u"https://127.0.0.1:1"_s);
}

TestUmgebung::~TestUmgebung()
{
    // The store gives up its lock before the folder goes, and never works on in a folder that is gone.
    if (Repo::i().dokumentePfad() == dokumente())
        Repo::i().schliesse();
    Plattform::setzeUhr({});
    Plattform::setzeStandardServer({});
    Plattform::setzeFreierPlatz({});
    Plattform::setzeDokumentePfad({});
    Plattform::setzeTempPfad({});
}

QString TestUmgebung::dokumente() const { return m_dir.path() + u"/Dokumente"_s; }
QString TestUmgebung::temp() const { return m_dir.path() + u"/tmp"_s; }
QString TestUmgebung::bilder() const { return dokumente() + u"/bilder"_s; }

void TestUmgebung::setzeZeit(const QDateTime &lokal) { m_mikro = lokal.toMSecsSinceEpoch() * 1000; }
void TestUmgebung::setzeMikrosekunden(qint64 seitEpoche) { m_mikro = seitEpoche; }
void TestUmgebung::schiebeZeit(qint64 sekunden) { m_mikro += sekunden * 1000000; }

void TestUmgebung::oeffneRepo() { Repo::i().init(); }

QString TestUmgebung::schreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(pfad));
    f.write(inhalt);
    return pfad;
}

QByteArray TestUmgebung::leseDatei(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
