#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

// The rows of a page section: the first ones are built at once, the others once the page is painted, a few
// at a time between the window's other events, in place of an empty stretch of their height. A page of a
// hundred rows thus opens as fast as one of a dozen, and nothing on screen moves when the rest comes. The
// rows are taken to be of one height (that of the first). They lie in the layout given, which holds
// nothing else.
class SpaeteZeilen : public QObject
{
    Q_OBJECT

public:
    using Bau = std::function<QWidget *(qsizetype zeile)>;

    // Rows built at once: more than a window shows of them.
    static constexpr qsizetype sofort = 12;

    SpaeteZeilen(QVBoxLayout *spalte, QObject *parent);

    // Takes the rows out, built or not yet; the caller keeps or deletes the built ones.
    QList<QWidget *> nimmZeilen();
    // `anzahl` rows, row i made by `bau(i)` when its turn comes.
    void setze(qsizetype anzahl, Bau bau);
    // Builds every row still missing now.
    void baueAlle();
    qsizetype gebaut() const { return m_gebaut; }

signals:
    // Once every row is built.
    void fertig();

protected:
    bool event(QEvent *ereignis) override;

private:
    void _baue(qsizetype bis);
    void _weiterSpaeter();

    QVBoxLayout *m_spalte;
    QPointer<QWidget> m_platz;
    Bau m_bau;
    qsizetype m_anzahl = 0;
    qsizetype m_gebaut = 0;
    int m_hoehe = 0;
    int m_runde = 0;
};
