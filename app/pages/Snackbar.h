#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class ElidierterText;
class QAbstractAnimation;
class QPushButton;

// The floating short message at the bottom of a window, its text wrapped to at most three lines. One per
// window: a new one removes the one shown before (it slides out). It stays above any visible widget of
// the window whose property "snackUeber" is true (the bottom navigation bar, a page's floating button),
// also when a page change brings one into view. A swipe sideways dismisses it.
class Snackbar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int standardDauer = 4000;

    // A duration of 0 keeps the message until it is dismissed or replaced.
    static Snackbar *zeige(QWidget *kontext, const QString &text, const QString &aktion = {},
                           std::function<void()> beiAktion = {}, int dauerMs = standardDauer);
    // Like zeige with the duration 0, but the message waits until no other one is shown.
    static void einreihen(QWidget *kontext, const QString &text, const QString &aktion,
                          std::function<void()> beiAktion);
    // The message shown in the window of `kontext` now, if any.
    static Snackbar *aktuelle(QWidget *kontext);

    QString text() const;
    // A message that tells how far something is: the new text in the same place.
    void setzeText(const QString &text);
    // Stands in its place at once instead of sliding in, for a message that answers a press.
    void stehtSofort();
    void schliessen();
    // Gone at once, for a message whose answer now stands in its place (a sheet over it).
    void verschwindeSofort();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    Snackbar(QWidget *fenster, const QString &text, const QString &aktion, std::function<void()> beiAktion);
    QRect _ziel() const;
    void _platziere();

    ElidierterText *m_text;
    QPointer<QAbstractAnimation> m_einblenden;
    QPushButton *m_aktion = nullptr;
    bool m_geht = false;
    std::optional<int> m_wischStart;
};
