/*
 * Gives the store its ways to run SQL on a SQLite connection and to read results. Statements that
 * return no rows go through QSqlQuery in ausfuehren. Leser prepares, binds and steps a statement
 * directly on the driver's sqlite3 handle and hands out each column as a Feld, the raw value with
 * its storage class, so numbers and text can be read without a QVariant. Per column it keeps the
 * last two texts to share strings across repeating rows, and one process-wide table holds how many
 * rows each statement text gave when last read to the end. NachStelle reads a row by positions
 * that Stellen looked up once, and Transaktion wraps BEGIN and COMMIT with a rollback on
 * destruction.
 */
#include "Sql.h"

#include "Fehler.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>
#include <QSqlRecord>
#include <algorithm>
#include <mutex>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Sql {

Fehler fehler(const QSqlError &fehler)
{
    // The engine's own message is preferred; the driver's combined text is used only when the
    // engine gave none.
    const QString db = fehler.databaseText();
    const Ursache ursache = Fehlerursache::ausMotor(fehler.nativeErrorCode().toInt());
    return Fehler(Fehlerursache::motorText(ursache, db.isEmpty() ? fehler.text() : db), ursache);
}

QString fehlerText(const QSqlError &f)
{
    return fehler(f).text();
}

QSqlQuery ausfuehren(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    QSqlQuery q(db);
    // Rows are only read onwards, so QSqlQuery needs not keep earlier ones for going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw fehler(q.lastError());
    for (const QVariant &a : args) {
        // A null QString is an empty text here; only an invalid QVariant means NULL.
        if (a.typeId() == QMetaType::QString && a.toString().isNull())
            q.addBindValue(QString(u""_s));
        else
            q.addBindValue(a);
    }
    if (!q.exec())
        throw fehler(q.lastError());
    // Returned so the caller can read rows, lastInsertId or numRowsAffected.
    return q;
}

QString praefixEnde(const QString &praefix)
{
    QString ende = praefix;
    if (!ende.isEmpty())
        ende.back() = QChar(char16_t(ende.back().unicode() + 1));
    return ende;
}

QVariantMap zeileAus(const QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QVariantMap m;
    for (int i = 0; i < rec.count(); ++i)
        m.insert(rec.fieldName(i), rec.value(i));
    return m;
}

sqlite3 *handle(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // Only a handle named "sqlite3*" is cast below, so another driver's handle is refused as well
    // as a closed connection.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 || !db.isOpen())
        throw Fehler(u"Die Datenbank ist nicht geöffnet."_s);
    return *static_cast<sqlite3 *const *>(h.constData());
}

namespace {

Fehler fehlerVon(sqlite3 *db)
{
    const Ursache ursache = Fehlerursache::ausMotor(sqlite3_errcode(db));
    return Fehler(Fehlerursache::motorText(ursache, QString::fromUtf8(sqlite3_errmsg(db))), ursache);
}

void binde(sqlite3 *db, sqlite3_stmt *stmt, int stelle, const QVariant &v)
{
    int rc = SQLITE_OK;
    // An invalid or null QVariant binds NULL.
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, stelle);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            // Every integer type and bool bind as a 64-bit integer; true becomes 1.
            rc = sqlite3_bind_int64(stmt, stelle, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, stelle, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is freed at the end of this
            // block.
            rc = sqlite3_bind_blob64(stmt, stelle, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A null QString is an empty text, as in ausfuehren().
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt, stelle, t.isNull() ? "" : t.constData(), sqlite3_uint64(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw fehlerVon(db);
}

} // namespace

namespace {

// Rows per statement text, as last read to the end. The store's statement texts are few; texts made with a
// list of ids vary, so past this many the notes start afresh. One table for all threads: a table of each
// thread's own would be freed as its thread ends, which the Windows toolchain does after the table's memory
// is gone already, so every worker thread that had read rows crashed as it ended.
constexpr qsizetype hoechstensTexte = 512;

struct GelesenJeText
{
    std::mutex sperre;
    QHash<QString, qsizetype> zeilen;
};

GelesenJeText &gelesenJeText()
{
    // Never freed: a thread still reading as the program ends finds it in place.
    static GelesenJeText *const gelesen = new GelesenJeText;
    return *gelesen;
}

} // namespace

// handle() throws before anything is prepared when the connection is not open.
Leser::Leser(const QSqlDatabase &db, const QString &sql, const QVariantList &args) : m_db(handle(db)), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled; a tail after it is not looked at.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw fehlerVon(m_db);
    try {
        if (args.size() != sqlite3_bind_parameter_count(m_stmt))
            throw Fehler(u"Falsche Anzahl gebundener Werte"_s);
        for (int i = 0; i < args.size(); ++i)
            binde(m_db, m_stmt, i + 1, args[i]);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the statement is finalized
        // here.
        sqlite3_finalize(m_stmt);
        throw;
    }
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        m_namen << name;
        m_index.insert(name, i);
    }
    // One slot of text cache per column, indexed by position in text().
    m_zuletzt.resize(std::size_t(n));
}

Leser::~Leser()
{
    sqlite3_finalize(m_stmt);
}

bool Leser::next()
{
    // The row is about to change, so zeile() and karte() must read values again.
    m_werteDa = false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE) {
        GelesenJeText &g = gelesenJeText();
        const std::lock_guard<std::mutex> halt(g.sperre);
        // The table never holds more than 512 texts: when full and this text is new it is emptied.
        // A text already in it only has its count replaced.
        if (g.zeilen.size() >= hoechstensTexte && !g.zeilen.contains(m_sql))
            g.zeilen.clear();
        // Recorded only when the rows were read to the end; a reader stopped after 3 of 10 rows
        // leaves the count as it was.
        g.zeilen.insert(m_sql, m_zeilen);
        return false;
    }
    // Any other result, SQLITE_BUSY among them, throws with the connection's message.
    if (rc != SQLITE_ROW)
        throw fehlerVon(m_db);
    ++m_zeilen;
    return true;
}

qsizetype Leser::erwarteteZeilen() const
{
    GelesenJeText &g = gelesenJeText();
    const std::lock_guard<std::mutex> halt(g.sperre);
    // 0 for a text that no reader has yet read to the end.
    return g.zeilen.value(m_sql, 0);
}

Leser::Feld Leser::feld(int spalte) const
{
    // A negative position reads as NULL with no value pointer and never touches the statement.
    if (spalte < 0)
        return {nullptr, spalte, SQLITE_NULL};
    // The value is unprotected by the engine's lock; a connection is only ever used by the thread that
    // opened it, and the driver opens it without that lock anyway.
    ::sqlite3_value *w = sqlite3_column_value(m_stmt, spalte);
    // The value pointer is valid only until the next step, reset or finalize of the statement.
    return {w, spalte, sqlite3_value_type(w)};
}

qint64 Leser::ganzzahl(int spalte) const
{
    return sqlite3_column_int64(m_stmt, spalte);
}

qint64 Leser::ganzzahl(const Feld &f)
{
    return sqlite3_value_int64(f.wert);
}

double Leser::kommazahl(const Feld &f)
{
    return sqlite3_value_double(f.wert);
}

namespace {

// The rest of a comparison from the first non-ASCII byte on: two-byte characters (umlauts, "²") are
// compared as they stand, anything else is left to the decoder.
bool gleichAbHier(QUtf8StringView utf8, const QString &text, qsizetype i, qsizetype j)
{
    // Decodes two-byte sequences inline; on a longer or malformed sequence, or an overlong one
    // below 0x80, the whole text is compared again by QAnyStringView::equal.
    const qsizetype n = utf8.size();
    const char *b = utf8.data();
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    for (; i < n; ++i, ++j) {
        if (j >= text.size())
            return false;
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            if (u[j] != c)
                return false;
            continue;
        }
        const auto folge = i + 1 < n ? static_cast<unsigned char>(b[i + 1]) : 0;
        // For "ä" the bytes C3 A4 give (0x03 << 6) | 0x24 = 0xE4.
        const char16_t zeichen = char16_t(((c & 0x1F) << 6) | (folge & 0x3F));
        if ((c & 0xE0) != 0xC0 || (folge & 0xC0) != 0x80 || zeichen < 0x80)
            return QAnyStringView::equal(utf8, text);
        if (u[j] != zeichen)
            return false;
        ++i;
    }
    // Equal only when both texts end together.
    return j == text.size();
}

// Whether a column's UTF-8 text equals a kept string; ASCII, the usual case, without decoding.
bool gleich(QUtf8StringView utf8, const QString &text)
{
    const qsizetype n = utf8.size();
    // Each UTF-16 unit takes one to three UTF-8 bytes, so "abc" can only match 3 to 9 bytes;
    // anything else is rejected unread.
    if (text.size() > n || n > 3 * text.size())
        return false;
    const char *b = utf8.data();
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c >= 0x80)
            return gleichAbHier(utf8, text, i, i);
        if (i >= text.size() || u[i] != c)
            return false;
    }
    return n == text.size();
}

} // namespace

QString Leser::text(const Feld &f) const
{
    // Rows compared before a column's repeats are judged.
    constexpr int probe = 64;
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(f.wert));
    const QUtf8StringView utf8(t, sqlite3_value_bytes(f.wert));
    Zuletzt &z = m_zuletzt[std::size_t(f.spalte)];
    // After 64 reads with fewer than 16 hits (treffer * 4 < 64) the column is judged not to repeat
    // and each text is decoded without comparing; with enough hits comparing goes on.
    if (z.gelesen == probe && z.treffer * 4 < probe)
        return utf8.toString();
    if (z.gelesen < probe)
        ++z.gelesen;
    for (const QString &frueher : z.text) {
        if (!frueher.isNull() && gleich(utf8, frueher)) {
            ++z.treffer;
            // Returning the kept string shares its data instead of decoding and allocating again.
            return frueher;
        }
    }
    // The new text goes into slot 0, the old slot 0 moves to slot 1 and the old slot 1 is dropped.
    z.text[1] = std::exchange(z.text[0], utf8.toString());
    return z.text[0];
}

QVariant Leser::wert(const Feld &f) const
{
    switch (f.typ) {
    case SQLITE_INTEGER:
        return QVariant(ganzzahl(f));
    case SQLITE_FLOAT:
        return QVariant(kommazahl(f));
    case SQLITE_TEXT:
        return QVariant(text(f));
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_value_blob(f.wert));
        // Copied into the QByteArray, since the blob's memory is only valid until the next step.
        return QVariant(QByteArray(b, sqlite3_value_bytes(f.wert)));
    }
    default:
        // NULL gives an invalid QVariant.
        return {};
    }
}

QVariant Leser::wert(int spalte) const
{
    return wert(feld(spalte));
}

void Leser::_alleWerte() const
{
    // Values are built once per row; next() clears m_werteDa for the row after.
    if (m_werteDa)
        return;
    m_werte.resize(m_namen.size());
    for (int i = 0; i < m_namen.size(); ++i)
        m_werte[i] = wert(i);
    m_werteDa = true;
}

Zeile Leser::zeile() const
{
    _alleWerte();
    return Zeile(m_index, m_werte);
}

QVariantMap Leser::karte() const
{
    _alleWerte();
    QVariantMap m;
    // Columns of the same name collapse into one entry, the later value staying.
    for (int i = 0; i < m_namen.size(); ++i)
        m.insert(m_namen[i], m_werte[i]);
    return m;
}

// Only a pointer to namen is kept, so that list must outlive the Stellen; the positions are looked
// up once so that each row is read by index.
Stellen::Stellen(const Leser &l, const QStringList &namen) : m_namen(&namen)
{
    m_stellen.reserve(namen.size());
    for (const QString &n : namen)
        m_stellen.append(l.stelle(n));
}

// A value of another storage class than the column's usual one takes the row map's way, so both readings
// agree on every stored value.
std::optional<qint64> NachStelle::id(int k) const
{
    const Leser::Feld f = _feld(k);
    switch (f.typ) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return Leser::ganzzahl(f);
    default:
        return Werte::alsId(m_l.wert(f));
    }
}

qint64 NachStelle::pflichtId(int k) const
{
    const Leser::Feld f = _feld(k);
    switch (f.typ) {
    case SQLITE_NULL:
        // A NULL is reported by the column's name, taken at m_ab + k in the looked-up names.
        _fehlt(k);
    case SQLITE_INTEGER:
        return Leser::ganzzahl(f);
    default:
        return Werte::alsPflichtId(m_l.wert(f), m_s.name(m_ab + k));
    }
}

QString NachStelle::pflichtText(int k) const
{
    const Leser::Feld f = _feld(k);
    if (f.typ == SQLITE_NULL)
        _fehlt(k);
    return _text(f);
}

QString NachStelle::pflichtText(int k, const QStringList &bekannte) const
{
    const Leser::Feld f = _feld(k);
    // Returns the matching kept string itself so that rows of the same value share it; a non-text
    // value or one not in the list takes the plain way.
    if (f.typ == SQLITE_TEXT) {
        const QUtf8StringView utf8(reinterpret_cast<const char *>(sqlite3_value_text(f.wert)),
                                   sqlite3_value_bytes(f.wert));
        for (const QString &b : bekannte)
            if (gleich(utf8, b))
                return b;
    }
    return pflichtText(k);
}

QString NachStelle::text(int k, const QString &sonst) const
{
    const Leser::Feld f = _feld(k);
    return f.typ == SQLITE_NULL ? sonst : _text(f);
}

std::optional<QString> NachStelle::optText(int k) const
{
    const Leser::Feld f = _feld(k);
    if (f.typ == SQLITE_NULL)
        return std::nullopt;
    return _text(f);
}

QString NachStelle::_text(const Leser::Feld &f) const
{
    // Other storage classes go through the QVariant: an integer 42 gives "42".
    return f.typ == SQLITE_TEXT ? m_l.text(f) : m_l.wert(f).toString();
}

int NachStelle::ganz(int k, int sonst) const
{
    const Leser::Feld f = _feld(k);
    return f.typ == SQLITE_NULL ? sonst : _ganz(f, sonst);
}

int NachStelle::_ganz(const Leser::Feld &f, int sonst) const
{
    // Integers skip the QVariant; Werte::alsGanz gets sonst for a value it cannot take.
    return f.typ == SQLITE_INTEGER ? Werte::alsGanz(Leser::ganzzahl(f), sonst) : Werte::alsGanz(m_l.wert(f), sonst);
}

qint64 NachStelle::summe(int k) const
{
    const Leser::Feld f = _feld(k);
    switch (f.typ) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return Leser::ganzzahl(f);
    default:
        return Werte::alsSumme(m_l.wert(f));
    }
}

std::optional<int> NachStelle::optGanz(int k) const
{
    const Leser::Feld f = _feld(k);
    if (f.typ == SQLITE_NULL)
        return std::nullopt;
    return _ganz(f, 0);
}

int NachStelle::pflichtGanz(int k) const
{
    const Leser::Feld f = _feld(k);
    if (f.typ == SQLITE_NULL)
        _fehlt(k);
    return _ganz(f, 0);
}

double NachStelle::zahl(int k, double sonst) const
{
    const Leser::Feld f = _feld(k);
    switch (f.typ) {
    case SQLITE_NULL:
        return sonst;
    case SQLITE_FLOAT:
        return Leser::kommazahl(f);
    case SQLITE_INTEGER:
        // An integer is widened to double, so 3 gives 3.0.
        return static_cast<double>(Leser::ganzzahl(f));
    default:
        return Werte::alsZahl(m_l.wert(f));
    }
}

bool NachStelle::flag(int k) const
{
    const Leser::Feld f = _feld(k);
    switch (f.typ) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return Leser::ganzzahl(f) != 0;
    default:
        return Werte::alsFlag(m_l.wert(f));
    }
}

bool NachStelle::istNull(int k) const
{
    return _feld(k).typ == SQLITE_NULL;
}

void NachStelle::haengeAn(QString &ziel, int k) const
{
    const Leser::Feld f = _feld(k);
    if (f.typ != SQLITE_TEXT) {
        if (f.typ != SQLITE_NULL)
            ziel.append(_text(f));
        return;
    }
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(f.wert));
    const qsizetype n = sqlite3_value_bytes(f.wert);
    // Any byte of 0x80 or more needs the UTF-8 decoder; otherwise each byte is one UTF-16 unit.
    if (std::any_of(t, t + n, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        ziel.append(QString::fromUtf8(t, n));
        return;
    }
    const qsizetype alt = ziel.size();
    // The string grows once and the bytes are widened into its end: "ab" appended to "x" gives
    // size 3.
    ziel.resize(alt + n);
    char16_t *aus = reinterpret_cast<char16_t *>(ziel.data()) + alt;
    for (qsizetype i = 0; i < n; ++i)
        aus[i] = char16_t(static_cast<unsigned char>(t[i]));
}

void NachStelle::_fehlt(int k) const
{
    Werte::fehlt(m_s.name(m_ab + k));
}

QList<QVariantMap> zeilen(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    Leser l(db, sql, args);
    QList<QVariantMap> ergebnis = platzFuer<QVariantMap>(l);
    while (l.next())
        ergebnis.append(l.karte());
    passeAn(ergebnis);
    return ergebnis;
}

std::optional<QVariantMap> zeile(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    Leser l(db, sql, args);
    // Only the first row is read; the statement is finalized as l goes out of scope.
    if (l.next())
        return l.karte();
    return std::nullopt;
}

QVariant wert(const QSqlDatabase &db, const QString &sql, const QVariantList &args)
{
    Leser l(db, sql, args);
    // The first column of the first row, or an invalid QVariant when there is no row.
    if (l.next())
        return l.wert(0);
    return {};
}

qint64 einfuegen(const QSqlDatabase &db, const QString &tabelle, const QVariantMap &werte)
{
    QStringList spalten;
    QStringList platzhalter;
    QVariantList args;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // A null id is left out, so SQLite hands out the row's id itself.
        if (it.key() == u"id"_s && it.value().isNull())
            continue;
        spalten << it.key();
        platzhalter << u"?"_s;
        // Columns, placeholders and values are collected in one pass over the map, so their orders
        // match.
        args << it.value();
    }
    const QString sql = u"INSERT INTO "_s + tabelle + u" ("_s + spalten.join(u", "_s) + u") VALUES ("_s
                        + platzhalter.join(u", "_s) + u")"_s;
    const QSqlQuery q = ausfuehren(db, sql, args);
    // The id of the row just inserted, as the driver reports it.
    return q.lastInsertId().toLongLong();
}

int geaendert(const QSqlQuery &q)
{
    return q.numRowsAffected();
}

std::optional<qint64> optId(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<QString> optText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace Sql

Transaktion::Transaktion(const QSqlDatabase &db, Art art) : m_db(db)
{
    // EXCLUSIVE and IMMEDIATE take the write lock at once; a plain BEGIN takes it only at the
    // first write.
    const QString begin = art == Art::Exklusiv ? u"BEGIN EXCLUSIVE"_s
                          : art == Art::Sofort ? u"BEGIN IMMEDIATE"_s
                                               : u"BEGIN"_s;
    Sql::ausfuehren(m_db, begin);
    // Set only after BEGIN succeeded; ausfuehren throws otherwise.
    m_offen = true;
}

Transaktion::~Transaktion()
{
    if (!m_offen)
        return;
    QSqlQuery q(m_db);
    // Run through QSqlQuery without checking the result, so a failing rollback never throws from
    // the destructor.
    q.exec(u"ROLLBACK"_s);
}

void Transaktion::commit()
{
    Sql::ausfuehren(m_db, u"COMMIT"_s);
    // A failing COMMIT throws before m_offen is cleared, so the destructor still rolls back.
    m_offen = false;
}
