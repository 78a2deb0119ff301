#pragma once

#include "Ausgabe.h"
#include "Baustelle.h"
#include "Mitarbeiter.h"
#include "Seite.h"

#include <QDateTime>
#include <optional>

class HinweisTextFeld;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SchalterFeld;
class SegmentKnoepfe;

// Records an expense or a trip, or changes or deletes one: description, amount or kilometres at the
// mileage rate, category, site, the employee who advanced it and whether he has been paid back, the
// day, and for an expense the receipt photo. Closes itself after saving or deleting.
class AusgabeFormScreen : public Seite
{
    Q_OBJECT

public:
    static const QStringList &kategorien();

    explicit AusgabeFormScreen(std::optional<Ausgabe> ausgabe = std::nullopt, QWidget *parent = nullptr);

    // Kilometres × rate: the rate field, or the stored rate when the field does not read as a number.
    double fahrtBetrag() const;
    // The text `km_satz` is stored as: the shortest decimal text with a point that reads back the same.
    static QString satzText(double satz);

    SegmentKnoepfe *art() const { return m_art; }
    HinweisTextFeld *beschreibung() const { return m_beschreibung; }
    HinweisTextFeld *betrag() const { return m_betrag; }
    HinweisTextFeld *km() const { return m_km; }
    HinweisTextFeld *satz() const { return m_satz; }
    QLabel *fahrtSumme() const { return m_fahrtSumme; }
    QComboBox *kategorie() const { return m_kategorieWahl; }
    QComboBox *baustelle() const { return m_baustelle; }
    QComboBox *mitarbeiter() const { return m_mitarbeiter; }
    SchalterFeld *erstattet() const { return m_erstattet; }
    QPushButton *datumKnopf() const { return m_datumKnopf; }

    void belegWaehlen();
    void speichern();

private:
    void _aktualisiere();
    void _zeigeBaustellen(const QList<BaustelleInfo> &liste);
    void _zeigeMitarbeiter(const QList<Mitarbeiter> &liste);
    void _zeigeBeleg();
    void _loeschen();

    std::optional<Ausgabe> m_ausgabe;
    bool m_fahrt = false;
    QString m_kategorie;
    std::optional<qint64> m_baustelleId;
    std::optional<qint64> m_mitarbeiterId;
    QDateTime m_datum;
    std::optional<QString> m_belegDatei;
    double m_kmSatz = 0.30;

    QScrollArea *m_flaeche;
    SegmentKnoepfe *m_art;
    HinweisTextFeld *m_beschreibung;
    QWidget *m_fahrtTeil;
    QWidget *m_ausgabeTeil;
    HinweisTextFeld *m_km;
    HinweisTextFeld *m_satz;
    QLabel *m_fahrtSumme;
    HinweisTextFeld *m_betrag;
    QComboBox *m_kategorieWahl;
    QComboBox *m_baustelle;
    QComboBox *m_mitarbeiter;
    SchalterFeld *m_erstattet;
    QPushButton *m_datumKnopf;
    QVBoxLayout *m_belegTeil;
};
