#pragma once

#include <QListView>

// A list of painted cards that scrolls by pixels and keeps free room below its last card, so that a
// floating button over its lower corner covers none of them.
class KartenListe : public QListView
{
    Q_OBJECT

public:
    explicit KartenListe(QWidget *parent = nullptr);

    void setzeUntenFrei(int pixel);

protected:
    void updateGeometries() override;

private:
    int m_untenFrei = 88;
};
