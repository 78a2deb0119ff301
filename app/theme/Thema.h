#pragma once

#include "FarbRollen.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

// The theme choice: a seed colour and light, dark or following the system. Any new value counts
// as a change; there is no equality.
enum class ThemaModus { System, Hell, Dunkel };

struct ThemaEinstellung
{
    qint64 seed = 0xFFE8630A;  // ARGB; only the low 32 bits count
    ThemaModus modus = ThemaModus::System;
};

// The process-wide current theme choice. Only Thema::_ladeThema and setzeThema set it.
class ThemaNotifier : public QObject
{
    Q_OBJECT

public:
    ThemaEinstellung wert() const { return m_wert; }
    void setzeWert(const ThemaEinstellung &wert);

signals:
    void geaendert();

private:
    ThemaEinstellung m_wert;
};

ThemaNotifier &themaNotifier();

struct Farbschema
{
    QString name;
    qint64 seed;
};

// The nine named presets; the first is the default colour.
const QList<Farbschema> &farbschemata();

// Either field may be left out; it then keeps the current value.
struct ThemaWahl
{
    std::optional<qint64> seed;
    std::optional<ThemaModus> modus;
};

// Shows the new theme at once, then stores both thema_farbe and thema_modus. A failing write
// throws Fehler; the theme stays as chosen.
void setzeThema(const ThemaWahl &wahl);

enum class Helligkeit { Hell, Dunkel };

// Everything the look consists of for one brightness and seed.
struct ThemaDaten
{
    FarbRollen rollen;
    QPalette palette;
    QString stil;  // the application style sheet
};

// The applied look. Controls that paint themselves read their colours from rollen(); every widget
// also gets a PaletteChange when the look changes.
class Thema : public QObject
{
    Q_OBJECT

public:
    static Thema &i();

    // Reads thema_farbe and thema_modus from the store into themaNotifier.
    static void _ladeThema();
    static ThemaDaten _thema(Helligkeit helligkeit, qint64 seed);
    static QString modusText(ThemaModus modus);

    // Fusion style, palette and style sheet on the application; follows themaNotifier and, in system
    // mode, the operating system's brightness from then on.
    void installieren();

    const FarbRollen &rollen() const { return m_daten.rollen; }
    bool dunkel() const { return m_daten.rollen.dunkel; }

signals:
    void geaendert();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    Thema();
    void _anwenden(bool mitUebergang);

    ThemaDaten m_daten;
    bool m_installiert = false;
    bool m_wendeAn = false;
    bool m_systemPruefen = false;
};
