#include "UpdatePaket.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace Update {

namespace {

// The provider's Ed25519 public key. Its private half is kept by the provider, never in this repository.
constexpr unsigned char anbieterSchluessel[32] = {
    0xd2, 0x78, 0xcb, 0x19, 0x80, 0xda, 0x14, 0x53, 0xb4, 0xdd, 0x06, 0xef, 0xbb, 0x0f, 0x4a, 0x0c,
    0xd2, 0x4c, 0x1d, 0x09, 0x73, 0xf3, 0xa4, 0x55, 0xe1, 0x3c, 0x73, 0x91, 0x1c, 0x56, 0xbf, 0x20,
};

QByteArray &ersatzSchluessel()
{
    static QByteArray s;
    return s;
}

QByteArray schluessel()
{
    return ersatzSchluessel().isEmpty()
               ? QByteArray(reinterpret_cast<const char *>(anbieterSchluessel), sizeof anbieterSchluessel)
               : ersatzSchluessel();
}

} // namespace

void setzeSchluessel(const QByteArray &oeffentlich) { ersatzSchluessel() = oeffentlich; }

namespace {

bool pruefe(QByteArrayView daten, const QByteArray &signatur)
{
    const QByteArray schluessel = ::Update::schluessel();
    if (signatur.size() != 64 || schluessel.size() != 32)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(schluessel.constData()), 32),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signatur.constData()),
                            size_t(signatur.size()), reinterpret_cast<const unsigned char *>(daten.constData()),
                            size_t(daten.size()))
           == 1;
}

} // namespace

bool signaturGueltig(const QByteArray &daten, const QByteArray &signatur) { return pruefe(daten, signatur); }

bool signaturGueltig(QFile &datei, const QByteArray &signatur)
{
    // libcrypto checks Ed25519 only over the whole message at once. A read-only map of the file gives it
    // that without a copy on the heap: the pages stay the page cache's, which can drop them again.
    const qint64 groesse = datei.size();
    if (groesse == 0)
        return pruefe(QByteArrayView("", 0), signatur);
    const uchar *karte = datei.map(0, groesse);
    if (!karte)
        return false;
    const bool gueltig = pruefe(QByteArrayView(karte, groesse), signatur);
    datei.unmap(const_cast<uchar *>(karte));
    return gueltig;
}

} // namespace Update
