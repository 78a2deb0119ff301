/*
 * Helpers for the update tests: listing a folder tree for comparison, building ZIP archives with
 * libzip, and an Ed25519 key to sign test data. baueZip writes the archive to a file in a
 * temporary folder, because zip_open takes a path, then returns the file's bytes. The temporary
 * folder goes away when the function ends. TestSchluessel owns an OpenSSL key from construction to
 * destruction and cannot be copied.
 */
#include "TestPaket.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <zip.h>

#include <memory>

namespace {
// The file type of a link in the Unix mode that a ZIP entry carries, whatever system writes it.
constexpr zip_uint32_t unixLink = 0120777;
} // namespace

QStringList baum(const QString &wurzel)
{
    QStringList alle;
    // Hidden and system entries are included. Sorting makes two trees comparable line by line
    // whatever order the iterator used.
    QDirIterator it(wurzel, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        alle << QDir(wurzel).relativeFilePath(it.next());
    alle.sort();
    return alle;
}

QByteArray baueZip(const QList<ZipEintrag> &eintraege)
{
    QTemporaryDir dir;
    const QByteArray pfad = (dir.path() + QStringLiteral("/t.zip")).toLocal8Bit();
    int fehler = 0;
    zip_t *z = zip_open(pfad.constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!z)
        qFatal("zip_open failed");
    for (const ZipEintrag &e : eintraege) {
        const QByteArray name = e.name.toUtf8();
        if (e.name.endsWith(u'/')) {
            zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // At least one byte is allocated so an empty file still gets a real pointer. The final
        // argument 1 to zip_source_buffer makes libzip free the copy when it is done with it.
        auto *kopie = static_cast<char *>(malloc(size_t(qMax<qsizetype>(1, e.inhalt.size()))));
        memcpy(kopie, e.inhalt.constData(), size_t(e.inhalt.size()));
        zip_source_t *q = zip_source_buffer(z, kopie, zip_uint64_t(e.inhalt.size()), 1);
        const zip_int64_t i = zip_file_add(z, name.constData(), q, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0)
            qFatal("zip_file_add failed: %s", zip_strerror(z));
        if (e.link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, unixLink << 16);
    }
    if (zip_close(z) != 0)
        qFatal("zip_close failed");
    QFile f(dir.path() + QStringLiteral("/t.zip"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TestSchluessel::TestSchluessel() : m_schluessel(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TestSchluessel::~TestSchluessel() { EVP_PKEY_free(m_schluessel); }

QByteArray TestSchluessel::oeffentlich() const
{
    // An Ed25519 public key is 32 raw bytes.
    QByteArray roh(32, Qt::Uninitialized);
    size_t n = 32;
    EVP_PKEY_get_raw_public_key(m_schluessel, reinterpret_cast<unsigned char *>(roh.data()), &n);
    return roh;
}

QByteArray TestSchluessel::signiere(const QByteArray &daten) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 signs the message itself without a separate digest, hence no digest type and a
    // one-shot EVP_DigestSign. Its signature is 64 bytes.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_schluessel);
    QByteArray signatur(64, Qt::Uninitialized);
    size_t n = 64;
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signatur.data()), &n,
                   reinterpret_cast<const unsigned char *>(daten.constData()), size_t(daten.size()));
    return signatur;
}
