// Putting the theme onto the running application, and following later changes.

#include "Thema.h"

#include "KnopfStil.h"
#include "SystemHelligkeit.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The old look of a window laid over the new one and faded out, so a change of theme blends.
class Ueberblendung : public QWidget
{
public:
    Ueberblendung(QWidget *fenster, QPixmap bild) : QWidget(fenster), m_bild(std::move(bild))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(fenster->rect());
        auto *animation = new QVariantAnimation(this);
        animation->setDuration(200);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &w) {
            m_deckkraft = w.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QWidget::close);
        show();
        raise();
        animation->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_deckkraft);
        p.drawPixmap(rect(), m_bild);
    }

private:
    QPixmap m_bild;
    double m_deckkraft = 1.0;
};

} // namespace

Thema &Thema::i()
{
    static Thema *instanz = new Thema;  // lives as long as the process; widgets may ask during shutdown
    return *instanz;
}

Thema::Thema() : m_daten(_thema(Helligkeit::Hell, themaNotifier().wert().seed))
{
    connect(&themaNotifier(), &ThemaNotifier::geaendert, this, [this] { _anwenden(true); });
}

void Thema::installieren()
{
    if (m_installiert)
        return;
    systemIstDunkel();  // reads the platform's palette before ours replaces it
    m_installiert = true;
    QApplication::setStyle(new KnopfStil);
    qApp->installEventFilter(this);
    _anwenden(false);
}

void Thema::_anwenden(bool mitUebergang)
{
    const ThemaEinstellung e = themaNotifier().wert();
    const bool dunkel = e.modus == ThemaModus::Dunkel || (e.modus == ThemaModus::System && systemIstDunkel());
    m_daten = _thema(dunkel ? Helligkeit::Dunkel : Helligkeit::Hell, e.seed);
    if (m_installiert) {
        QList<QPointer<Ueberblendung>> blenden;
        if (mitUebergang) {
            for (QWidget *fenster : QApplication::topLevelWidgets())
                if (fenster->isVisible())
                    blenden << new Ueberblendung(fenster, fenster->grab());
        }
        m_wendeAn = true;
        QApplication::setPalette(m_daten.palette);
        qApp->setStyleSheet(m_daten.stil);
        // A style sheet is a new style, which refills Qt's fonts per widget class from the platform: on
        // Windows the system face for every list, whose rows a delegate paints. The application font
        // holds for all.
        QApplication::setFont(QApplication::font());
        m_wendeAn = false;
        for (const auto &b : std::as_const(blenden))
            if (b)
                b->raise();
    }
    emit geaendert();
}

bool Thema::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The system's appearance changed (every window hears of it): only system mode follows, once.
    if (ereignis->type() == QEvent::ThemeChange && !m_wendeAn && !m_systemPruefen
        && themaNotifier().wert().modus == ThemaModus::System) {
        m_systemPruefen = true;
        QTimer::singleShot(0, this, [this] {
            m_systemPruefen = false;
            if (dunkel() != systemIstDunkel())
                _anwenden(true);
        });
    }
    return QObject::eventFilter(objekt, ereignis);
}
