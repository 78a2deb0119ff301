#include "UpdatePaket.h"

#include "Ed25519Strom.h"

#include <QIODevice>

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

bool signaturGueltig(const QByteArray &daten, const QByteArray &signatur)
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

bool signaturGueltig(QIODevice &daten, const QByteArray &signatur)
{
    Ed25519Strom pruefer(schluessel(), signatur);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = daten.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        pruefer.nimm(QByteArrayView(block.constData(), n));
    }
    return !daten.isSequential() ? daten.atEnd() && pruefer.gueltig() : pruefer.gueltig();
}

} // namespace Update
