#pragma once

#include "Akzent.h"
#include "layout/Block.h"
#include "layout/Satz.h"
#include "layout/Tabelle.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>
#include <optional>

struct Firma;

// The addressee of a document as its recipient block shows it.
struct Empfaenger
{
    QString name;
    QStringList anschriftZeilen;
};

// One row of a totals box.
struct Summenzeile
{
    QString label;
    QString wert;
    bool hervorgehoben = false;
};

// The shared blocks every PDF is built from, in the colours of one document.
class Baukasten
{
public:
    explicit Baukasten(Akzent akzent) : m_akzent(std::move(akzent)) {}
    const Akzent &akzent() const { return m_akzent; }

    static const QColor grau;
    // Frames around photos and signatures.
    static const QColor hellgrau;

    BlockPtr _briefkopf(const Firma &firma, const std::optional<QImage> &logo) const;
    BlockPtr _dokumentTitel(const QString &titel, const QStringList &zeilen) const;
    BlockPtr _kopfLinie() const;
    // Letterhead and title block side by side, then the accent bar.
    QList<BlockPtr> dokumentKopf(const Firma &firma, const std::optional<QImage> &logo, const QString &titel,
                                 const QStringList &metaZeilen) const;
    BlockPtr _empfaengerUndBaustelle(const std::optional<Empfaenger> &kunde, const QString &baustelle,
                                     const QString &adresse) const;
    // Two labelled columns of equal width side by side; empty lines are left out.
    BlockPtr _zweiSpalten(const QString &linksLabel, const QStringList &links, const QString &rechtsLabel,
                          const QStringList &rechts) const;
    BlockPtr _abschnitt(const QString &text) const;
    static const QHash<int, Qt::Alignment> &_posAusrichtung();
    // Tables made with the same group share their column widths.
    BlockPtr _tabelle(const QStringList &kopf, const QList<QStringList> &zeilen,
                      const QHash<int, Qt::Alignment> &ausrichtung,
                      std::shared_ptr<Tabelle::Gruppe> gruppe = nullptr) const;
    BlockPtr _summenBox(const QList<Summenzeile> &zeilen) const;
    BlockPtr _summenzeile(const QString &label, const QString &wert, bool fett = false) const;
    BlockPtr _zahlungsBox(const Firma &firma, const QString &faellig, const QString &zweck) const;
    BlockPtr _fusszeile(const Firma &firma, int seite, int seiten) const;

    // Blocks that move to the next page together when they do not fit on this one but fit on one.
    static BlockPtr zusammen(QList<BlockPtr> bloecke);

    // Plain text in one style.
    static BlockPtr text(const QString &text, qreal groesse, QColor farbe = QColor(0, 0, 0), bool fett = false,
                         Qt::Alignment ausrichtung = Qt::AlignLeft);

    // The link target of the footer's rating text: "https://" put in front unless the text begins with
    // "http", percent-encoded; empty unless that is an http or https address with a host.
    static QString bewertungsLink(const QString &maps);

private:
    Akzent m_akzent;
};
