/*
 * Looks up a town for a postcode in a JSON object read from the resources, and wires that lookup
 * to a postcode field and a town field. The table is parsed on the first well-formed postcode and
 * kept in a function-local static for the rest of the run. A failed load leaves it unset, so the
 * next call reads the file again. The widget fills the town only from typed postcodes and
 * remembers whether the town it shows came from the table, so a later postcode may replace it but
 * a town the user typed is kept.
 */
#include "PlzOrtFelder.h"

#include "Fehler.h"
#include "TextFeld.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

std::optional<QString> ortZuPlz(const QString &plz)
{
    static std::optional<QHash<QString, QString>> tabelle;
    const QString schluessel = plz.trimmed();
    bool zahl = false;
    // Five characters that parse as a number are required before the file is touched, so partial
    // input such as "101" costs no lookup.
    schluessel.toLongLong(&zahl);
    if (schluessel.size() != 5 || !zahl)
        return std::nullopt;
    if (!tabelle) {
        QFile datei(u":/assets/plz_orte.json"_s);
        if (!datei.open(QIODevice::ReadOnly))
            throw Fehler(u"Die Postleitzahl-Tabelle fehlt."_s);
        QJsonParseError fehler;
        const QJsonDocument doc = QJsonDocument::fromJson(datei.readAll(), &fehler);
        if (fehler.error != QJsonParseError::NoError || !doc.isObject())
            throw Fehler(u"Die Postleitzahl-Tabelle ist unlesbar: "_s + fehler.errorString());
        QHash<QString, QString> neu;
        const QJsonObject obj = doc.object();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            neu.insert(it.key(), it.value().toString());
        tabelle = std::move(neu);
    }
    const auto it = tabelle->constFind(schluessel);
    if (it == tabelle->constEnd())
        return std::nullopt;
    return *it;
}

PlzOrtFelder::PlzOrtFelder(QWidget *parent) : QWidget(parent)
{
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(12);
    m_plz = new TextFeld(u"PLZ"_s);
    m_plz->setFixedWidth(110);
    m_plz->zeile()->setMaxLength(5);
    m_plz->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_ort = new TextFeld(u"Ort"_s);
    zeile->addWidget(m_plz, 0, Qt::AlignTop);
    zeile->addWidget(m_ort, 1, Qt::AlignTop);
    // Only what the user types counts; values the caller sets start no lookup and clear no flag.
    connect(m_plz->zeile(), &QLineEdit::textEdited, this, &PlzOrtFelder::_plzGeaendert);
    // Once the user types in the town it is theirs, and later postcodes leave it alone.
    connect(m_ort->zeile(), &QLineEdit::textEdited, this, [this] { _ortAutomatisch = false; });
}

QLineEdit *PlzOrtFelder::plz() const { return m_plz->zeile(); }
QLineEdit *PlzOrtFelder::ort() const { return m_ort->zeile(); }

void PlzOrtFelder::_plzGeaendert(const QString &text)
{
    std::optional<QString> gefunden;
    try {
        gefunden = ortZuPlz(text);
    } catch (const std::exception &) {
        return;  // without a table nothing is filled in
    }
    if (!gefunden)
        return;
    // Example: with the town empty, typing a known postcode fills it and sets the flag. Typing
    // another known one replaces it. After the user edits the town the flag is false, and a new
    // postcode changes nothing.
    if (m_ort->zeile()->text().trimmed().isEmpty() || _ortAutomatisch) {
        // setText emits no textEdited, so this does not clear the flag set on the next line.
        m_ort->zeile()->setText(*gefunden);
        _ortAutomatisch = true;
    }
}
