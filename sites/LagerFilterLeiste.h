#pragma once

#include <QScrollArea>
#include <optional>

class Chip;

// The row of filter chips over the stock list, scrolling sideways: "Alle", "Nachbestellen" and one chip
// per category. It only reports taps; the screen decides and sets the chips' state back. The keyboard
// reaches it as one stop and goes along it with the arrow keys.
class LagerFilterLeiste : public QScrollArea
{
    Q_OBJECT

public:
    explicit LagerFilterLeiste(QWidget *parent = nullptr);

    void setzeZustand(const std::optional<QString> &kategorie, bool nurNachbestellen);

    Chip *alle() const { return m_alle; }
    Chip *nachbestellen() const { return m_nachbestellen; }
    Chip *kategorie(const QString &schluessel) const;

signals:
    void alleGewaehlt();
    void nachbestellenGewaehlt();
    void kategorieGewaehlt(const QString &schluessel);

protected:
    void wheelEvent(QWheelEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The one chip that Tab reaches.
    void _setzeStopp(Chip *chip);

    QList<Chip *> m_chips;
    Chip *m_alle;
    Chip *m_nachbestellen;
    QList<std::pair<QString, Chip *>> m_kategorien;
};
