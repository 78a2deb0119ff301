/*
 * Keeps the theme choice and its stored form. themaNotifier is one object made on first use whose
 * geaendert fires on every setzeWert. _ladeThema fills it from the store's thema_farbe and
 * thema_modus, and setzeThema merges a partial choice into it and writes both settings back.
 * modusText gives the text form that _ladeThema reads back.
 */
#include "Thema.h"

#include "Repo.h"

using namespace Qt::Literals::StringLiterals;

void ThemaNotifier::setzeWert(const ThemaEinstellung &wert)
{
    // No comparison with the old value: every call emits, even with the same choice.
    m_wert = wert;
    emit geaendert();
}

ThemaNotifier &themaNotifier()
{
    static ThemaNotifier notifier;
    return notifier;
}

const QList<Farbschema> &farbschemata()
{
    static const QList<Farbschema> liste{
        {u"Baustellen-Orange (Original)"_s, 0xFFE8630A},
        {u"Schwarz-Rot"_s, 0xFFD32F2F},
        {u"Schoko"_s, 0xFF6D4C41},
        {u"Schwarzwald-Grün"_s, 0xFF2E7D32},
        {u"Stahlblau"_s, 0xFF33658A},
        {u"Himmelblau"_s, 0xFF0288D1},
        {u"Anthrazit"_s, 0xFF455A64},
        {u"Ziegelrot"_s, 0xFFBF360C},
        {u"Petrol"_s, 0xFF00695C},
    };
    return liste;
}

QString Thema::modusText(ThemaModus modus)
{
    switch (modus) {
    case ThemaModus::Hell:
        return u"hell"_s;
    case ThemaModus::Dunkel:
        return u"dunkel"_s;
    case ThemaModus::System:
        break;
    }
    // System, and any value outside the three named cases, is stored as "system".
    return u"system"_s;
}

void Thema::_ladeThema()
{
    Repo &repo = Repo::i();
    bool ok = false;
    // An unset or non-numeric setting leaves ok false and falls back to the first preset.
    qint64 seed = repo.einstellung(u"thema_farbe"_s).toLongLong(&ok);
    if (!ok)
        seed = farbschemata().first().seed;
    const QString modusText = repo.einstellung(u"thema_modus"_s);
    // Any text other than "hell" or "dunkel", the empty one included, means System.
    ThemaModus modus = ThemaModus::System;
    if (modusText == u"hell"_s)
        modus = ThemaModus::Hell;
    else if (modusText == u"dunkel"_s)
        modus = ThemaModus::Dunkel;
    themaNotifier().setzeWert({seed, modus});
}

void setzeThema(const ThemaWahl &wahl)
{
    const ThemaEinstellung jetzt = themaNotifier().wert();
    // A choice with only modus Dunkel keeps the current seed and changes only the brightness.
    const ThemaEinstellung neu{wahl.seed.value_or(jetzt.seed), wahl.modus.value_or(jetzt.modus)};
    // The new look is shown before the writes, so a throwing write leaves it in place.
    themaNotifier().setzeWert(neu);
    Repo::i().setzeEinstellung(u"thema_farbe"_s, QString::number(neu.seed));
    Repo::i().setzeEinstellung(u"thema_modus"_s, Thema::modusText(neu.modus));
}
