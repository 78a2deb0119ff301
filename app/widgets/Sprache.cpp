#include "Sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

void richteDeutschEin()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto *uebersetzer = new QTranslator(QCoreApplication::instance());
    // The embedded copy first, so a machine without Qt's translations still gets German dialogs.
    if (uebersetzer->load(u":/assets/translations/qtbase_de.qm"_s)
        || uebersetzer->load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzer);
    else
        delete uebersetzer;
}
