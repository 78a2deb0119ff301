// Naming, saving, leaving and the image export of the sketch editor.

#include "SkizzeEditorScreen.h"

#include "Datei.h"
#include "Dialoge.h"
#include "Fehler.h"
#include "Navigation.h"
#include "Plattform.h"
#include "Repo.h"
#include "SkizzeExport.h"
#include "SkizzenZeichenflaeche.h"
#include "TeilenOderSpeichern.h"
#include "TextAbfrage.h"
#include "ZentrierterDialog.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// A Fehler gives its own text; any other exception gives what() decoded as UTF-8.
QString fehlerText(const std::exception &e)
{
    const auto *f = dynamic_cast<const Fehler *>(&e);
    return f ? f->text() : QString::fromUtf8(e.what());
}

} // namespace

void SkizzeEditorScreen::_nameAbfragen(std::function<void(std::optional<QString>)> antwort)
{
    frageText(this, {u"Skizze benennen"_s, u"Name"_s, u"z. B. Grundriss EG"_s, m_modell->name},
              [antwort = std::move(antwort)](std::optional<QString> name) {
                  // An empty entry becomes "Skizze". A cancel passes nullopt through unchanged.
                  if (name && name->isEmpty())
                      name = u"Skizze"_s;
                  antwort(name);
              });
}

void SkizzeEditorScreen::_speichern(std::function<void(bool)> fertig)
{
    // A missing callback becomes a no-op, so every path below can call fertig.
    if (!fertig)
        fertig = [](bool) {};
    try {
        // A wall still being drawn is ended as a line, as "Linie fertig" does, so it is part of
        // what gets saved.
        if (!m_modell->offeneWand.isEmpty())
            m_modell->_wandAbschliessen(false);
    } catch (const std::exception &e) {
        zeigeSnack(this, fehlerMeldung(e));
        fertig(false);
        return;
    }
    // The page may be closed while one of the dialogs below is open; self then reads null and the
    // callbacks stop.
    QPointer<SkizzeEditorScreen> self(this);
    // Writes at once, unless the stored sketch was unreadable: then it first asks to replace it,
    // and declining reports false.
    auto weiter = [self, fertig] {
        if (!self)
            return;
        if (!self->m_unlesbar) {
            self->_schreibe(fertig);
            return;
        }
        bestaetigen(self, u"Gespeicherte Skizze ersetzen?"_s,
                    u"Die gespeicherte Skizze konnte nicht gelesen werden. Beim Speichern wird sie durch diese ersetzt."_s,
                    u"Ersetzen"_s, [self, fertig](bool ja) {
                        if (!self)
                            return;
                        if (ja)
                            self->_schreibe(fertig);
                        else
                            fertig(false);
                    });
    };
    // A named sketch skips the name question. Cancelling that question reports false without
    // writing anything.
    if (!m_modell->name.isEmpty()) {
        weiter();
        return;
    }
    _nameAbfragen([self, fertig, weiter](std::optional<QString> name) {
        if (!self)
            return;
        if (!name) {
            fertig(false);
            return;
        }
        self->m_modell->setzeName(*name);
        weiter();
    });
}

void SkizzeEditorScreen::_schreibe(std::function<void(bool)> fertig)
{
    try {
        // Starting from the stored record keeps its id and other fields. A new sketch starts from
        // a default record, whose id of 0 marks it as new below.
        Skizze s = m_skizze.value_or(Skizze());
        s.baustelle_id = m_baustelleId;
        s.name = m_modell->name;
        s.daten = _SkizzeDoc(m_modell->elemente).kodieren();
        // A text the reader refuses would open as an empty sketch: it is not written.
        if (!_SkizzeDoc::lesen(s.daten))
            throw Fehler(u"Die Skizze ließe sich nicht wieder lesen und wird nicht gespeichert."_s);
        s.updated_at.clear();
        const bool neu = !s.id;
        // The store returns the row's id; a new record gets its id here.
        s.id = Repo::i().speichereSkizze(s);
        m_skizze = s;
        m_unlesbar = false;
        // The store sets the creation time of a new row itself; later saves must hand it back unchanged.
        if (neu || m_skizze->created_at.isEmpty()) {
            // If no row matches the id, m_skizze keeps the record as it was written.
            for (const Skizze &gespeichert : Repo::i().skizzen(m_baustelleId))
                if (gespeichert.id == s.id)
                    m_skizze = gespeichert;
        }
        // The model is marked saved only after the store has succeeded.
        m_modell->setzeGespeichert();
    } catch (const std::exception &e) {
        zeigeSnack(this, fehlerMeldung(e));
        fertig(false);
        return;
    }
    fertig(true);
}

void SkizzeEditorScreen::_frageUndSchliesse(std::function<void()> schliessen)
{
    // With nothing unsaved, it leaves at once without asking.
    if (!m_modell->geaendert) {
        schliessen();
        return;
    }
    // While a question is open, a second request, e.g. the back arrow and a window close together,
    // is dropped.
    if (m_fragt)
        return;
    m_fragt = true;
    auto *dialog = new ZentrierterDialog(this, u"Änderungen speichern?"_s, 400);
    dialog->abbrechenKnopf(u"Verwerfen"_s);
    dialog->aktionKnopf(u"Speichern"_s);
    QPointer<SkizzeEditorScreen> self(this);
    connect(dialog, &QDialog::finished, this, [self, schliessen = std::move(schliessen)](int ergebnis) {
        if (!self)
            return;
        self->m_fragt = false;
        // "Verwerfen" and dismissing the question both leave without saving.
        if (ergebnis != QDialog::Accepted) {
            schliessen();
            return;
        }
        // It leaves only after a successful save; a cancelled or failed save keeps the editor
        // open.
        self->_speichern([schliessen](bool gespeichert) {
            if (gespeichert)
                schliessen();
        });
    });
    dialog->open();
}

void SkizzeEditorScreen::_zurueck()
{
    QPointer<SkizzeEditorScreen> self(this);
    _frageUndSchliesse([self] {
        // The page is closed only if it is still shown when the answer comes.
        if (self && self->isVisible())
            schliesseSeite(self);
    });
}

void SkizzeEditorScreen::_exportPng()
{
    try {
        const QImage bild = m_flaeche->bild(2.5);
        if (bild.isNull())
            throw Fehler(u"Das Bild konnte nicht erstellt werden."_s);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (!bild.save(&puffer, "PNG") || png.isEmpty())
            return;
        // The file goes to the temporary folder, under a name made from the sketch name.
        const QString pfad = Plattform::pfad(Plattform::tempPfad(), skizzenExportName(m_modell->name));
        QSaveFile datei(pfad);
        // A failure in opening, writing all bytes or Datei::fertig throws with the file's error
        // text.
        if (!datei.open(QIODevice::WriteOnly) || datei.write(png) != png.size() || !Datei::fertig(datei))
            throw Fehler(Datei::fehlerText(datei));
        teileOderSpeichere(this, {pfad}, m_modell->name);
    } catch (const std::exception &e) {
        // Every failure ends in a single snack prefixed "Export fehlgeschlagen:".
        zeigeSnack(this, u"Export fehlgeschlagen: "_s + fehlerText(e));
    }
}
