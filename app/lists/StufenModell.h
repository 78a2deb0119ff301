#pragma once

#include <QAbstractListModel>

// A list model that gives a view its first rows and more whenever the view reaches their end: a view lays
// out every row it has on each change, which over tens of thousands of rows takes longer than the change.
class StufenModell : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The rows a view gets at first, after a new search or filter.
    static constexpr int ersteZeilen = 400;

    // Every row of the result, also those not given to the view yet.
    virtual int alleZeilen() const = 0;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_gezeigt; }
    bool canFetchMore(const QModelIndex &parent) const override;
    // Twice as many rows as before, so that reaching the end of many thousand costs a few layouts.
    void fetchMore(const QModelIndex &parent) override;
    // Gives the view every row up to `row` (one a reload keeps in view, the last one for the End key).
    void zeigeBis(int row);

protected:
    // The first rows, those the view has; set between a reset's begin and end.
    int m_gezeigt = 0;
};
