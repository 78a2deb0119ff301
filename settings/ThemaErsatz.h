/*
 * Collects inline helpers: fixed colour roles, the icon font, a list of colour schemes, reading
 * and writing the theme settings through Repo, a short-lived message label, glyph pixmaps and
 * icons, and styled cards and buttons. The colour roles and the scheme list are function-local
 * statics built on first use and shared afterwards. The theme helpers use the settings keys
 * "thema_farbe" and "thema_modus", with ersatzSetzeThema writing the colour that ersatzSeed reads
 * back.
 */
#pragma once

// Temporary: colour roles and the icon font until the shared theme lands.
#include <QColor>
#include <QFont>
#include <QString>

struct ErsatzFarben
{
    QColor primary{0x8D, 0x4D, 0x2D};
    QColor onPrimary{0xFF, 0xFF, 0xFF};
    QColor primaryContainer{0xFF, 0xDB, 0xCC};
    QColor onPrimaryContainer{0x36, 0x0F, 0x00};
    QColor surface{0xFF, 0xF8, 0xF6};
    QColor surfaceContainerLow{0xFF, 0xF1, 0xEB};
    QColor surfaceContainer{0xFC, 0xEA, 0xE3};
    QColor surfaceContainerHighest{0xF0, 0xDF, 0xD8};
    QColor onSurface{0x22, 0x1A, 0x16};
    QColor onSurfaceVariant{0x52, 0x44, 0x3D};
    QColor outline{0x85, 0x73, 0x6C};
    QColor outlineVariant{0xD7, 0xC2, 0xB9};
};

inline const ErsatzFarben &ersatzFarben()
{
    // Built once on the first call; every caller gets the same object.
    static const ErsatzFarben f;
    return f;
}

inline QFont ersatzSymbolSchrift(int pixel)
{
    // Selects the font by family name only; if that family is not installed, Qt's font matching
    // substitutes another face, and the glyph codes then render as whatever that face holds.
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(pixel);
    return f;
}

#include "Repo.h"

#include <QLabel>
#include <QList>
#include <QTimer>
#include <utility>

inline const QList<std::pair<QString, quint32>> &ersatzFarbschemata()
{
    // Pairs a display name with a 32-bit colour value in the same form that ersatzSeed returns;
    // the default in ersatzSeed equals the first entry.
    static const QList<std::pair<QString, quint32>> liste = {
        {QStringLiteral("Baustellen-Orange (Original)"), 0xFFE8630A},
        {QStringLiteral("Schwarz-Rot"), 0xFFD32F2F},
        {QStringLiteral("Schoko"), 0xFF6D4C41},
        {QStringLiteral("Schwarzwald-Grün"), 0xFF2E7D32},
        {QStringLiteral("Stahlblau"), 0xFF33658A},
        {QStringLiteral("Himmelblau"), 0xFF0288D1},
        {QStringLiteral("Anthrazit"), 0xFF455A64},
        {QStringLiteral("Ziegelrot"), 0xFFBF360C},
        {QStringLiteral("Petrol"), 0xFF00695C},
    };
    return liste;
}

inline quint32 ersatzSeed()
{
    bool ok = false;
    // An empty or non-numeric setting fails the parse and falls back to the default. A value
    // written by ersatzSetzeThema, as QString::number of a quint32, always parses and survives the
    // cast back unchanged.
    const qint64 wert = Repo::i().einstellung(QStringLiteral("thema_farbe")).toLongLong(&ok);
    return ok ? quint32(wert) : 0xFFE8630A;
}

inline void ersatzSetzeThema(quint32 seed)
{
    Repo::i().setzeEinstellung(QStringLiteral("thema_farbe"), QString::number(seed));
    // An existing mode is kept; an empty one is written as "system", so after the first colour
    // choice the mode setting is never empty.
    const QString modus = Repo::i().einstellung(QStringLiteral("thema_modus"));
    Repo::i().setzeEinstellung(QStringLiteral("thema_modus"), modus.isEmpty() ? QStringLiteral("system") : modus);
}

inline void ersatzZeigeSnack(QWidget *kontext, const QString &text)
{
    QWidget *fenster = kontext->window();
    auto *alt = fenster->findChild<QLabel *>(QStringLiteral("snack"));
    // At most one snack per window: the previous label is destroyed before the new one is created.
    delete alt;
    auto *snack = new QLabel(text, fenster);
    snack->setObjectName(QStringLiteral("snack"));
    snack->setTextFormat(Qt::PlainText);
    snack->setStyleSheet(QStringLiteral("background:#322824;color:white;padding:12px;border-radius:12px;"));
    snack->adjustSize();
    // Centred horizontally, 16 pixels above the bottom edge, and positioned only once, so it does
    // not follow a later resize of the window.
    snack->move((fenster->width() - snack->width()) / 2, fenster->height() - snack->height() - 16);
    snack->show();
    // The label is the timer's context object, so if a newer snack has already deleted it, the
    // pending deleteLater call is dropped.
    QTimer::singleShot(4000, snack, &QObject::deleteLater);
}

#include <QIcon>
#include <QPainter>

inline QPixmap ersatzSymbolBild(char16_t glyph, int pixel, const QColor &farbe)
{
    QPixmap bild(pixel * 2, pixel * 2);
    // The pixmap has twice the pixels at a device pixel ratio of 2, so it reports a logical size
    // of pixel by pixel and stays sharp on high-density screens. The draw rectangle below uses
    // logical coordinates.
    bild.setDevicePixelRatio(2);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(ersatzSymbolSchrift(pixel));
    p.setPen(farbe);
    // The glyph becomes one QChar, so only codes that fit in 16 bits can be drawn.
    p.drawText(QRect(0, 0, pixel, pixel), Qt::AlignCenter, QString(QChar(static_cast<ushort>(glyph))));
    return bild;
}

inline QIcon ersatzSymbol(char16_t glyph, int pixel, const QColor &farbe)
{
    return QIcon(ersatzSymbolBild(glyph, pixel, farbe));
}

#include <QFrame>
#include <QPushButton>

inline QFrame *ersatzKarte()
{
    auto *karte = new QFrame;
    karte->setObjectName(QStringLiteral("karte"));
    // The object-name selector limits the style to this frame, so QFrame children such as
    // separators inside the card keep their own look.
    karte->setStyleSheet(QStringLiteral("QFrame#karte { background: #FFF1EB; border: 1px solid rgba(215,194,185,180);"
                                        " border-radius: 16px; }"));
    return karte;
}

inline void ersatzGefuellt(QPushButton *b)
{
    b->setMinimumHeight(48);
    // Each of the three button styles also sets a disabled state, so a disabled button looks
    // dimmed instead of keeping its normal colours.
    b->setStyleSheet(QStringLiteral("QPushButton { background: #8D4D2D; color: white; border: none; border-radius: 12px;"
                                    " padding: 0 24px; font-weight: 600; }"
                                    "QPushButton:disabled { background: rgba(34,26,22,30); color: rgba(34,26,22,97); }"));
}

inline void ersatzUmrandet(QPushButton *b)
{
    b->setMinimumHeight(48);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #8D4D2D; border: 1px solid #85736C;"
                                    " border-radius: 12px; padding: 0 24px; font-weight: 600; }"
                                    "QPushButton:disabled { color: rgba(34,26,22,97); border-color: rgba(34,26,22,30); }"));
}

inline void ersatzTextKnopf(QPushButton *b)
{
    b->setMinimumHeight(40);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #8D4D2D; border: none;"
                                    " border-radius: 20px; padding: 0 12px; font-weight: 600; }"
                                    "QPushButton:disabled { color: rgba(34,26,22,97); }"));
}
