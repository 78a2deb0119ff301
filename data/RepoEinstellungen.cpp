// The settings table and the firm profile built from it.

#include "Repo.h"

#include "Sql.h"
#include "Werte.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Built-in defaults; every other key reads as empty text until it is written.
const QVariantMap &standardwerte()
{
    // Built once, on the first call, then shared by every later call.
    static const QVariantMap werte = [] {
        QVariantMap m;
        for (const QString &k : {u"firma_name"_s, u"firma_inhaber"_s, u"firma_adresse"_s, u"firma_telefon"_s,
                                 u"firma_email"_s, u"firma_maps"_s, u"firma_bank"_s, u"firma_iban"_s,
                                 u"firma_bic"_s, u"firma_steuernummer"_s, u"firma_ustid"_s, u"firma_strasse"_s,
                                 u"firma_plz"_s, u"firma_ort"_s, u"firma_website"_s, u"firma_register"_s,
                                 u"firma_glaeubiger_id"_s})
            m.insert(k, QString(u""_s));
        // The only non-empty defaults are a VAT rate of 19 and a payment term of 14 days, both
        // stored as text.
        m.insert(u"ust_satz"_s, u"19"_s);
        m.insert(u"zahlungsziel_tage"_s, u"14"_s);
        return m;
    }();
    return werte;
}

} // namespace

QVariantMap Repo::_alleEinstellungen()
{
    // Rows in the table override the defaults, and keys that exist only in the table are added as
    // well.
    QVariantMap alle = standardwerte();
    QSqlQuery q = Sql::ausfuehren(_d(), u"SELECT schluessel, wert FROM einstellungen"_s);
    while (q.next())
        alle.insert(q.value(0).toString(), q.value(1).toString());
    return alle;
}

QString Repo::einstellung(const QString &schluessel)
{
    // A key that is neither stored nor a default gives an invalid value, which reads as an empty
    // string.
    return _alleEinstellungen().value(schluessel).toString();
}

void Repo::_setzeEinstellung(const QString &schluessel, const QString &wert)
{
    // Writes a new key or overwrites an existing one. It sends no notice, so speichereFirma can
    // write many keys and notify once.
    Sql::ausfuehren(_d(), u"INSERT OR REPLACE INTO einstellungen (schluessel, wert) VALUES (?, ?)"_s,
                    {schluessel, wert});
}

void Repo::setzeEinstellung(const QString &schluessel, const QString &wert)
{
    _setzeEinstellung(schluessel, wert);
    _benachrichtige();
}

Firma Repo::firma()
{
    const QVariantMap e = _alleEinstellungen();
    auto t = [&](const char16_t *k) { return e.value(QString::fromUtf16(k)).toString(); };
    Firma f;
    f.firma_name = t(u"firma_name");
    f.firma_inhaber = t(u"firma_inhaber");
    f.firma_adresse = t(u"firma_adresse");
    f.firma_strasse = t(u"firma_strasse");
    f.firma_plz = t(u"firma_plz");
    f.firma_ort = t(u"firma_ort");
    // The stored single-line address is split only when all three separate fields are empty. If
    // any one of them is set, the stored values stand as they are.
    if (f.firma_strasse.isEmpty() && f.firma_plz.isEmpty() && f.firma_ort.isEmpty()) {
        const AdressTeile a = zerlegeAdresse(f.firma_adresse);
        f.firma_strasse = a.strasse;
        f.firma_plz = a.plz;
        f.firma_ort = a.ort;
    }
    f.firma_telefon = t(u"firma_telefon");
    f.firma_email = t(u"firma_email");
    f.firma_website = t(u"firma_website");
    f.firma_maps = t(u"firma_maps");
    f.firma_bank = t(u"firma_bank");
    f.firma_iban = t(u"firma_iban");
    f.firma_bic = t(u"firma_bic");
    // A comma becomes a point, so "7,5" reads as 7.5. Unreadable text falls back to 19.
    f.ust_satz = Werte::leseZahl(t(u"ust_satz").replace(u',', u'.')).value_or(19.0);
    // Unreadable or empty text falls back to 14 days.
    f.zahlungsziel_tage = Werte::leseGanz(t(u"zahlungsziel_tage")).value_or(14);
    f.firma_steuernummer = t(u"firma_steuernummer");
    f.firma_ustid = t(u"firma_ustid");
    f.firma_register = t(u"firma_register");
    f.firma_glaeubiger_id = t(u"firma_glaeubiger_id");
    return f;
}

void Repo::speichereFirma(const Firma &f)
{
    const QList<std::pair<QString, QString>> werte = {
        {u"firma_name"_s, f.firma_name},
        {u"firma_inhaber"_s, f.firma_inhaber},
        {u"firma_adresse"_s, f.firma_adresse},
        {u"firma_telefon"_s, f.firma_telefon},
        {u"firma_email"_s, f.firma_email},
        {u"firma_maps"_s, f.firma_maps},
        {u"firma_bank"_s, f.firma_bank},
        {u"firma_iban"_s, f.firma_iban},
        {u"firma_bic"_s, f.firma_bic},
        {u"firma_steuernummer"_s, f.firma_steuernummer},
        {u"firma_ustid"_s, f.firma_ustid},
        {u"firma_strasse"_s, f.firma_strasse},
        {u"firma_plz"_s, f.firma_plz},
        {u"firma_ort"_s, f.firma_ort},
        {u"firma_website"_s, f.firma_website},
        {u"firma_register"_s, f.firma_register},
        {u"firma_glaeubiger_id"_s, f.firma_glaeubiger_id},
        {u"ust_satz"_s, Werte::schreibeZahl(f.ust_satz)},
        {u"zahlungsziel_tage"_s, QString::number(f.zahlungsziel_tage)},
    };
    // Each key is written by its own statement, with no shared transaction, and one notice follows
    // after the last write.
    for (const auto &[k, v] : werte)
        _setzeEinstellung(k, v);
    _benachrichtige();
}
