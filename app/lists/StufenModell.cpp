/*
 * Hands a view the result's rows in growing steps up to alleZeilen, announcing each step as
 * inserted rows.
 */
#include "StufenModell.h"

bool StufenModell::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_gezeigt < alleZeilen();
}

void StufenModell::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        zeigeBis(qMax(2 * m_gezeigt, ersteZeilen) - 1);
}

void StufenModell::zeigeBis(int row)
{
    // Clamped to the result's end; a target at or below what is shown does nothing.
    const int bis = qMin(row + 1, alleZeilen());
    if (bis <= m_gezeigt)
        return;
    beginInsertRows({}, m_gezeigt, bis - 1);
    m_gezeigt = bis;
    endInsertRows();
}
