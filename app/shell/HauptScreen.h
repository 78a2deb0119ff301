#pragma once

#include <QPointer>
#include <QWidget>

class EinrichtungsScreen;
class HauptRahmen;
class QStackedLayout;
class ZustimmungsScreen;

// The home screen. It shows the main frame at once and gives way to the consent page as soon as the
// consent check answers that consent is missing, or else to the setup wizard while setup is missing and
// demo mode is off. Every change notification of the store evaluates the gates and the demo strip again.
class HauptScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Antwort { Offen, Ja, Nein };

    explicit HauptScreen(QWidget *parent = nullptr);

    HauptRahmen *rahmen() const { return m_rahmen; }
    // The widget the gates show right now: the frame, the consent page or the wizard.
    QWidget *sichtbar() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _pruefeZustimmung();
    void _pruefeEinrichtung();
    void _neuBewerten();
    void _baue();
    void _nachErstemBild();

    QStackedLayout *m_tore;
    HauptRahmen *m_rahmen;
    QPointer<ZustimmungsScreen> m_zustimmung;
    QPointer<EinrichtungsScreen> m_einrichtung;
    Antwort m_agbOk = Antwort::Offen;
    Antwort m_einrichtungOk = Antwort::Offen;
    bool m_gezeigt = false;
};
