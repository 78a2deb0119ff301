#include "Start.h"

#include "Fehler.h"
#include "Repo.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

int starteAnwendung(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Korvi"_s);
    try {
        Repo::i().init();
    } catch (const Fehler &f) {
        QMessageBox::critical(nullptr, u"Start fehlgeschlagen"_s, f.text());
        return 1;
    }
    QMainWindow fenster;
    auto *text = new QLabel(u"Lager"_s);
    text->setAlignment(Qt::AlignCenter);
    fenster.setCentralWidget(text);
    fenster.resize(1100, 760);
    fenster.show();
    return app.exec();
}
