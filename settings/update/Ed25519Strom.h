#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The check of an Ed25519 signature (RFC 8032) over a message read piece by piece, so that an update archive of
// any size is checked from its file without being held in memory: libcrypto verifies Ed25519 only over a
// message it is given whole. The message goes through SHA-512 behind the signature's R and the key as it
// comes; the curve arithmetic at the end is libcrypto's big numbers.
class Ed25519Strom
{
public:
    // `oeffentlich`: the 32 bytes of the key; `signatur`: the 64 bytes R and S.
    Ed25519Strom(const QByteArray &oeffentlich, const QByteArray &signatur);
    ~Ed25519Strom();
    Ed25519Strom(const Ed25519Strom &) = delete;
    Ed25519Strom &operator=(const Ed25519Strom &) = delete;

    void nimm(QByteArrayView stueck);
    // Whether the signature holds for everything taken; once only.
    bool gueltig();

private:
    struct Zustand;
    std::unique_ptr<Zustand> m_z;
};
