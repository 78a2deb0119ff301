#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// Minus, the value and plus in a row. It keeps no value of its own: a press reports the new value
// and the caller sets it back with setze().
class MengenStepper : public QWidget
{
    Q_OBJECT

public:
    MengenStepper(int menge, int max, std::function<void(int)> onChanged = {}, QWidget *parent = nullptr);

    void setze(int menge, int max);
    int menge() const { return m_menge; }
    QToolButton *minus() const { return m_minus; }
    QToolButton *plus() const { return m_plus; }

signals:
    void geaendert(int neu);

protected:
    void changeEvent(QEvent *ereignis) override;

private:
    void _aktualisiere();

    int m_menge = 0;
    int m_max = 0;
    std::function<void(int)> m_onChanged;
    QToolButton *m_minus;
    QToolButton *m_plus;
    QLabel *m_wert;
};
