// Invoices whose documents are still being made. A final or progress invoice is stored before its PDF and
// e-invoice are written; should the program die in between, the customer never got a document under its
// number. A marker file beside the database (never in an archive) stands for each until its files are
// written; the next start takes back every invoice whose marker it finds: row gone, number free again.

#include "Repo.h"

#include "Datei.h"
#include "Plattform.h"
#include "Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString praefix = u"korvi_entsteht_"_s;

// What the marker holds: the database, the number and the moment, so that only that very row is taken back.
QByteArray inhalt(const QString &db, const Bericht &b)
{
    return (db + u'\n' + b.nummer + u'\n' + b.datum + u'\n').toUtf8();
}

} // namespace

QString Repo::_unfertigMarker(qint64 id) const
{
    return Plattform::pfad(m_docsPfad, praefix + QFileInfo(_dbPfad()).fileName() + u'_' + QString::number(id));
}

void Repo::_merkeUnfertig(const Bericht &gespeichert)
{
    // Kept by id: should the store switch its database meanwhile (demo mode), the marker is still found.
    const QString pfad = _unfertigMarker(*gespeichert.id);
    m_unfertig.insert(*gespeichert.id, pfad);
    QSaveFile f(pfad);
    const QByteArray bytes = inhalt(QFileInfo(_dbPfad()).fileName(), gespeichert);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Fehler(u"Die Rechnung konnte nicht angelegt werden: "_s + Datei::fehlerText(f));
}

void Repo::rechnungFertig(qint64 id)
{
    QFile f(m_unfertig.value(id, _unfertigMarker(id)));
    m_unfertig.remove(id);
    if (f.exists() && !f.remove())
        throw Fehler(u"Die Rechnung konnte nicht abgeschlossen werden: "_s + Datei::fehlerText(f));
}

void Repo::_nimmUnfertigeZurueck()
{
    const QString db = QFileInfo(_dbPfad()).fileName();
    const QString vorne = praefix + db + u'_';
    const QDir ordner(m_docsPfad);
    for (const QString &name : ordner.entryList({vorne + u'*'}, QDir::Files)) {
        bool zahl = false;
        const qint64 id = name.mid(vorne.size()).toLongLong(&zahl);
        if (!zahl)
            continue;
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray gemerkt = f.read(4096);
        f.close();
        try {
            const std::optional<Bericht> b = Sql::eins<Bericht>(_d(), u"SELECT * FROM berichte WHERE id = ?"_s, {id});
            // A marker the kill left before the row was committed has no row; one of a row replaced since (a
            // restore) names another number.
            if (b && gemerkt == inhalt(db, *b))
                loescheBericht(id);
        } catch (const std::exception &) {
            // The store is usable all the same; the marker stays for the next start to try again.
            continue;
        }
        f.remove();
    }
}
