#pragma once

#include <QString>
#include <QStringList>

// The firm profile, assembled from nineteen settings keys and written back as a whole.
struct Firma
{
    QString firma_name;
    QString firma_inhaber;
    QString firma_adresse;
    QString firma_strasse;
    QString firma_plz;
    QString firma_ort;
    QString firma_telefon;
    QString firma_email;
    QString firma_website;
    QString firma_maps;
    QString firma_bank;
    QString firma_iban;
    QString firma_bic;
    double ust_satz = 19;
    int zahlungsziel_tage = 14;
    QString firma_steuernummer;
    QString firma_ustid;
    QString firma_register;
    QString firma_glaeubiger_id;

    bool hatStrukturierteAdresse() const;
    QStringList adresseZeilen() const;
    QString adresseEinzeilig() const;

    bool operator==(const Firma &) const = default;
};

// A free-text address split into street, postcode and town.
struct AdressTeile
{
    QString strasse;
    QString plz;
    QString ort;

    bool operator==(const AdressTeile &) const = default;
};

AdressTeile zerlegeAdresse(const QString &text);
