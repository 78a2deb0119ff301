#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QPropertyAnimation;

// The floating short message at the bottom of a window. One per window: a new one removes the
// one shown before (it slides out). It stays above any visible widget of the window whose
// property "snackUeber" is true (the bottom navigation bar).
class Snackbar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int standardDauer = 4000;

    static Snackbar *zeige(QWidget *kontext, const QString &text, const QString &aktion = {},
                           std::function<void()> beiAktion = {}, int dauerMs = standardDauer);
    // The message shown in the window of `kontext` now, if any.
    static Snackbar *aktuelle(QWidget *kontext);

    QString text() const;
    void schliessen();

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    Snackbar(QWidget *fenster, const QString &text, const QString &aktion, std::function<void()> beiAktion);
    QRect _ziel() const;
    void _platziere();

    QLabel *m_text;
    QPushButton *m_aktion = nullptr;
    bool m_geht = false;
};
