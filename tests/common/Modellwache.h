#pragma once

// Watches a list model as its views and their accessibility read it: when the model announces a change
// (a reset, rows to come or go, a new layout) every row a view has is read again, and each must still be
// there and read as it read after the last change the model told of. A model that takes its new rows
// before it announces them gives a view rows that are not there, or other rows under the old ones'
// places. Qt's own model tester runs beside it and ends the test at the first fault it finds.

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>

class Modellwache : public QObject
{
public:
    explicit Modellwache(QAbstractItemModel *modell)
        : QObject(modell), m_modell(modell),
          m_tester(new QAbstractItemModelTester(modell, QAbstractItemModelTester::FailureReportingMode::Fatal, this))
    {
        setObjectName(QStringLiteral("Modellwache"));
        _merke();
        using M = QAbstractItemModel;
        connect(modell, &M::modelAboutToBeReset, this, [this] { _pruefe("modelAboutToBeReset"); });
        connect(modell, &M::rowsAboutToBeInserted, this, [this] { _pruefe("rowsAboutToBeInserted"); });
        connect(modell, &M::rowsAboutToBeRemoved, this, [this] { _pruefe("rowsAboutToBeRemoved"); });
        connect(modell, &M::layoutAboutToBeChanged, this, [this] { _pruefe("layoutAboutToBeChanged"); });
        connect(modell, &M::modelReset, this, [this] { _merke(); });
        connect(modell, &M::layoutChanged, this, [this] { _merke(); });
        connect(modell, &M::rowsInserted, this, [this] { _merke(); });
        connect(modell, &M::rowsRemoved, this, [this] { _merke(); });
        connect(modell, &M::dataChanged, this, [this](const QModelIndex &von, const QModelIndex &bis) {
            _pruefe("dataChanged", von.row(), bis.row());
            for (int i = qMax(0, von.row()); i <= bis.row() && i < m_zeilen.size(); ++i)
                m_zeilen[i] = _lies(i);
        });
    }

    // The one watching the model, if any.
    static Modellwache *von(const QAbstractItemModel *modell)
    {
        return modell ? dynamic_cast<Modellwache *>(modell->findChild<QObject *>(QStringLiteral("Modellwache"))) : nullptr;
    }

    // What was read other than it read before, one line each; empty while the model kept to its word.
    const QStringList &fehler() const { return m_fehler; }

private:
    QString _lies(int zeile) const
    {
        const QModelIndex index = m_modell->index(zeile, 0);
        return index.data(Qt::DisplayRole).toString() + u'|' + index.data(Qt::AccessibleTextRole).toString()
               + u'|' + QString::number(int(index.flags()));
    }

    void _merke()
    {
        m_zeilen.clear();
        for (int i = 0; i < m_modell->rowCount(); ++i)
            m_zeilen << _lies(i);
    }

    // Rows `von` to `bis` are the ones said to have changed.
    void _pruefe(const char *wann, int von = -1, int bis = -1)
    {
        if (m_modell->rowCount() != m_zeilen.size()) {
            m_fehler << QStringLiteral("%1: %2 rows, %3 before").arg(QLatin1String(wann)).arg(m_modell->rowCount())
                            .arg(m_zeilen.size());
            return;
        }
        for (int i = 0; i < m_zeilen.size(); ++i)
            if ((i < von || i > bis) && _lies(i) != m_zeilen[i])
                m_fehler << QStringLiteral("%1: row %2 reads \"%3\", was \"%4\"")
                                .arg(QLatin1String(wann)).arg(i).arg(_lies(i), m_zeilen[i]);
    }

    QAbstractItemModel *m_modell;
    QAbstractItemModelTester *m_tester;
    QStringList m_zeilen;
    QStringList m_fehler;
};
