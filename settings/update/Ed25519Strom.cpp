/*
 * Verifies an Ed25519 signature over a message fed in pieces. The constructor starts SHA-512 over
 * the signature's R and the public key, nimm adds each message piece, and gueltig finishes the
 * hash into h, reduces it modulo the group order and checks that [S]B − [h]A encodes to R. Rechner
 * does the curve work on affine points held as libcrypto big numbers. Zustand's brauchbar flag
 * turns false on a failed step, and from then on nimm ignores its input and gueltig returns false.
 */
#include "Ed25519Strom.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <array>

namespace {

using Zahl = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

Zahl neu() { return Zahl(BN_new(), &BN_free); }

Zahl ausLittleEndian(const unsigned char *bytes, int n)
{
    return Zahl(BN_lebin2bn(bytes, n, nullptr), &BN_free);
}

Zahl ausDezimal(const char *text)
{
    BIGNUM *z = nullptr;
    BN_dec2bn(&z, text);
    return Zahl(z, &BN_free);
}

// The field, the curve constant d, the group order L and the base point of edwards25519.
struct Kurve
{
    Zahl p = ausDezimal("57896044618658097711785492504343953926634992332820282019728792003956564819949");
    Zahl d = ausDezimal("37095705934669439343138083508754565189542113879843219016388785533085940283555");
    Zahl l = ausDezimal("7237005577332262213973186563042994240857116359379907606001950938285454250989");
    Zahl bx = ausDezimal("15112221349535400772501151409588531511454012693041857206046113283949847762202");
    Zahl by = ausDezimal("46316835694926478169428394003475163141307993866256225615783033603165251855960");
};

struct Punkt
{
    Zahl x = neu();
    Zahl y = neu();
};

// Parses the curve constants and makes one BN_CTX per instance; check ok() before use, since the
// arithmetic hands that context to libcrypto.
class Rechner
{
public:
    Rechner() : m_ctx(BN_CTX_new(), &BN_CTX_free) {}

    bool ok() const { return m_ctx != nullptr; }

    // a + b on the curve -x² + y² = 1 + d·x²·y²; complete, so it doubles as well.
    bool addiere(const Punkt &a, const Punkt &b, Punkt &summe)
    {
        const Kurve &k = m_k;
        // Results go into fresh numbers and are moved into summe only at the end, so summe may be
        // a or b: mal calls addiere(r, r, r).
        Zahl x1y2 = neu(), y1x2 = neu(), y1y2 = neu(), x1x2 = neu(), t = neu(), zaehler = neu(), nenner = neu();
        BN_CTX *c = m_ctx.get();
        if (!BN_mod_mul(x1y2.get(), a.x.get(), b.y.get(), k.p.get(), c)
            || !BN_mod_mul(y1x2.get(), a.y.get(), b.x.get(), k.p.get(), c)
            || !BN_mod_mul(y1y2.get(), a.y.get(), b.y.get(), k.p.get(), c)
            || !BN_mod_mul(x1x2.get(), a.x.get(), b.x.get(), k.p.get(), c)
            || !BN_mod_mul(t.get(), x1x2.get(), y1y2.get(), k.p.get(), c)
            || !BN_mod_mul(t.get(), t.get(), k.d.get(), k.p.get(), c))
            return false;
        Zahl x = neu(), y = neu();
        // x3 = (x1·y2 + y1·x2) / (1 + t), y3 = (y1·y2 + x1·x2) / (1 − t)
        if (!BN_mod_add(zaehler.get(), x1y2.get(), y1x2.get(), k.p.get(), c)
            || !BN_mod_add(nenner.get(), BN_value_one(), t.get(), k.p.get(), c)
            || !BN_mod_inverse(nenner.get(), nenner.get(), k.p.get(), c)
            || !BN_mod_mul(x.get(), zaehler.get(), nenner.get(), k.p.get(), c)
            || !BN_mod_add(zaehler.get(), y1y2.get(), x1x2.get(), k.p.get(), c)
            || !BN_mod_sub(nenner.get(), BN_value_one(), t.get(), k.p.get(), c)
            || !BN_mod_inverse(nenner.get(), nenner.get(), k.p.get(), c)
            || !BN_mod_mul(y.get(), zaehler.get(), nenner.get(), k.p.get(), c))
            return false;
        summe.x = std::move(x);
        summe.y = std::move(y);
        return true;
    }

    bool mal(const BIGNUM *faktor, const Punkt &p, Punkt &ergebnis)
    {
        // Left-to-right double-and-add from the neutral point (0, 1). For faktor 5 (binary 101):
        // bit 2 gives 0 then P, bit 1 gives 2P, bit 0 gives 4P then 5P. A zero faktor has no bits,
        // so the result stays (0, 1).
        Punkt r;
        BN_zero(r.x.get());
        BN_one(r.y.get());
        for (int bit = BN_num_bits(faktor) - 1; bit >= 0; --bit) {
            if (!addiere(r, r, r))
                return false;
            if (BN_is_bit_set(faktor, bit) && !addiere(r, p, r))
                return false;
        }
        ergebnis = std::move(r);
        return true;
    }

    // RFC 8032, 5.1.3; false for bytes that name no point.
    bool dekodiere(const unsigned char *bytes, Punkt &punkt)
    {
        const Kurve &k = m_k;
        std::array<unsigned char, 32> b{};
        std::copy(bytes, bytes + 32, b.begin());
        // Bit 7 of the last byte carries the parity of x; the other 255 bits are y, little-endian.
        const bool xUngerade = (b[31] & 0x80) != 0;
        b[31] &= 0x7f;
        Zahl y = ausLittleEndian(b.data(), 32);
        if (!y || BN_cmp(y.get(), k.p.get()) >= 0)
            return false;
        BN_CTX *c = m_ctx.get();
        Zahl yy = neu(), u = neu(), v = neu(), x = neu();
        // x² = (y² − 1) / (d·y² + 1), all modulo p; u ends up holding that quotient.
        if (!BN_mod_sqr(yy.get(), y.get(), k.p.get(), c) || !BN_mod_sub(u.get(), yy.get(), BN_value_one(), k.p.get(), c)
            || !BN_mod_mul(v.get(), yy.get(), k.d.get(), k.p.get(), c)
            || !BN_mod_add(v.get(), v.get(), BN_value_one(), k.p.get(), c)
            || !BN_mod_inverse(v.get(), v.get(), k.p.get(), c) || !BN_mod_mul(u.get(), u.get(), v.get(), k.p.get(), c))
            return false;
        // u = 0 allows only x = 0, which is even, so a set parity bit then names no point.
        if (BN_is_zero(u.get())) {
            if (xUngerade)
                return false;
            BN_zero(x.get());
        } else {
            if (!BN_mod_sqrt(x.get(), u.get(), k.p.get(), c))
                return false;
            // BN_mod_sqrt does not check that the root exists.
            Zahl probe = neu();
            if (!BN_mod_sqr(probe.get(), x.get(), k.p.get(), c) || BN_cmp(probe.get(), u.get()) != 0)
                return false;
            // The root found may have the wrong parity; p − x is the other root, and because p is
            // odd it has the other parity.
            if (BN_is_odd(x.get()) != xUngerade && !BN_sub(x.get(), k.p.get(), x.get()))
                return false;
        }
        punkt.x = std::move(x);
        punkt.y = std::move(y);
        return true;
    }

    bool kodiere(const Punkt &p, std::array<unsigned char, 32> &bytes)
    {
        // y is reduced below p, which fits in 255 bits, so the top bit of byte 31 is free for the
        // parity of x.
        if (BN_bn2lebinpad(p.y.get(), bytes.data(), 32) != 32)
            return false;
        if (BN_is_odd(p.x.get()))
            bytes[31] |= 0x80;
        return true;
    }

    const Kurve &kurve() const { return m_k; }
    BN_CTX *ctx() const { return m_ctx.get(); }

private:
    Kurve m_k;
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> m_ctx;
};

} // namespace

struct Ed25519Strom::Zustand
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> sha{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    QByteArray schluessel;
    QByteArray signatur;
    bool brauchbar = false;
};

// A wrong length, a missing hash context or a failed hash step leaves brauchbar false, and gueltig
// then returns false whatever nimm receives.
Ed25519Strom::Ed25519Strom(const QByteArray &oeffentlich, const QByteArray &signatur) : m_z(std::make_unique<Zustand>())
{
    m_z->schluessel = oeffentlich;
    m_z->signatur = signatur;
    m_z->brauchbar = oeffentlich.size() == 32 && signatur.size() == 64 && m_z->sha
                     && EVP_DigestInit_ex(m_z->sha.get(), EVP_sha512(), nullptr) == 1
                     && EVP_DigestUpdate(m_z->sha.get(), signatur.constData(), 32) == 1
                     && EVP_DigestUpdate(m_z->sha.get(), oeffentlich.constData(), 32) == 1;
}

Ed25519Strom::~Ed25519Strom() = default;

void Ed25519Strom::nimm(QByteArrayView stueck)
{
    // Empty pieces are skipped; once a hash update has failed, later pieces are ignored.
    if (m_z->brauchbar && !stueck.isEmpty())
        m_z->brauchbar = EVP_DigestUpdate(m_z->sha.get(), stueck.data(), size_t(stueck.size())) == 1;
}

bool Ed25519Strom::gueltig()
{
    if (!m_z->brauchbar)
        return false;
    // Cleared before anything else, so a second call returns false even after a true result.
    m_z->brauchbar = false;
    std::array<unsigned char, 64> digest{};
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(m_z->sha.get(), digest.data(), &n) != 1 || n != 64)
        return false;
    Rechner r;
    if (!r.ok())
        return false;
    const Kurve &k = r.kurve();
    const auto *sig = reinterpret_cast<const unsigned char *>(m_z->signatur.constData());
    // S must be below the group order: else a second signature would hold for the same message.
    Zahl s = ausLittleEndian(sig + 32, 32);
    // The 64-byte digest is read little-endian and reduced modulo L into h.
    Zahl h = ausLittleEndian(digest.data(), 64);
    if (!s || !h || BN_cmp(s.get(), k.l.get()) >= 0 || !BN_nnmod(h.get(), h.get(), k.l.get(), r.ctx()))
        return false;
    Punkt a, basis;
    if (!r.dekodiere(reinterpret_cast<const unsigned char *>(m_z->schluessel.constData()), a))
        return false;
    BN_copy(basis.x.get(), k.bx.get());
    BN_copy(basis.y.get(), k.by.get());
    // R' = [S]B − [h]A must encode as the signature's R.
    Punkt sb, ha;
    if (!r.mal(s.get(), basis, sb) || !r.mal(h.get(), a, ha))
        return false;
    // Negating a point negates x, so −[h]A is (p − x, y); a zero x stays zero, keeping x below p
    // instead of turning it into p.
    if (!BN_is_zero(ha.x.get()) && !BN_sub(ha.x.get(), k.p.get(), ha.x.get()))
        return false;
    Punkt rStrich;
    std::array<unsigned char, 32> kodiert{};
    if (!r.addiere(sb, ha, rStrich) || !r.kodiere(rStrich, kodiert))
        return false;
    // Only the 32 bytes of R are compared, against the first half of the signature.
    return std::equal(kodiert.begin(), kodiert.end(), sig);
}
