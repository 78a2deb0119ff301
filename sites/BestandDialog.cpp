#include "BestandDialog.h"

#include "Knoepfe.h"
#include "TextFeld.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BestandDialog::BestandDialog(QWidget *kontext, const QString &kuerzel, int bestand) : Ueberlagerung(kontext)
{
    const QString titel = u"Gesamtbestand ändern"_s;
    setWindowTitle(titel);
    setAccessibleName(titel);
    auto *spalte = new QVBoxLayout(flaeche());
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(16);
    auto *kopf = new QLabel(titel);
    kopf->setTextFormat(Qt::PlainText);
    kopf->setWordWrap(true);
    kopf->setStyleSheet(u"font-size: 24px;"_s);
    auto *text = new QLabel(u"Wie viele Stück von %1 besitzt die Firma insgesamt (Lager + Baustellen)?"_s.arg(kuerzel));
    text->setObjectName(u"text"_s);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setProperty("stil", u"gedaempft"_s);
    m_feld = new TextFeld(u"Stückzahl"_s);
    m_feld->setText(QString::number(bestand));
    m_feld->zeile()->setInputMethodHints(Qt::ImhDigitsOnly);
    spalte->addWidget(kopf);
    spalte->addWidget(text);
    spalte->addWidget(m_feld);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addStretch();
    m_abbrechen = Knoepfe::text(u"Abbrechen"_s);
    m_speichern = Knoepfe::gefuellt(u"Speichern"_s);
    m_speichern->setDefault(true);
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_speichern);
    spalte->addSpacing(8);
    spalte->addLayout(knoepfe);

    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto speichern = [this] {
        m_wert = leseZahl(m_feld->text());
        accept();
    };
    connect(m_speichern, &QPushButton::clicked, this, speichern);
    connect(m_feld->zeile(), &QLineEdit::returnPressed, this, speichern);
    QTimer::singleShot(0, m_feld->zeile(), [zeile = m_feld->zeile()] {
        zeile->setFocus(Qt::OtherFocusReason);
        zeile->selectAll();
    });
}

std::optional<int> BestandDialog::leseZahl(const QString &text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional(zahl) : std::nullopt;
}

QRect BestandDialog::_flaecheIn(const QRect &bereich) const
{
    const int breite = qBound(280, bereich.width() - 48, 480);
    const int hoehe = flaeche()->layout()->heightForWidth(breite);
    const int h = hoehe > 0 ? hoehe : flaeche()->sizeHint().height();
    return QRect(bereich.center().x() - breite / 2, bereich.center().y() - h / 2, breite, h);
}

BestandDialog *BestandDialog::frage(QWidget *kontext, const QString &kuerzel, int bestand, Antwort antwort)
{
    auto *dialog = new BestandDialog(kontext, kuerzel, bestand);
    connect(dialog, &QDialog::finished, dialog, [dialog, antwort = std::move(antwort)](int ergebnis) {
        if (antwort)
            antwort(ergebnis == QDialog::Accepted ? dialog->wert() : std::nullopt);
    });
    dialog->open();
    return dialog;
}
