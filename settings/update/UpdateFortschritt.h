#pragma once

#include "ZentrierterDialog.h"

class QLabel;

namespace Update {

// What the download has reached: whole percent of an announced length, else megabytes.
QString fortschrittsText(qint64 empfangen, qint64 laenge);

// The dialog that follows the installation; neither a tap beside it nor Escape closes it.
class UpdateFortschritt : public ZentrierterDialog
{
    Q_OBJECT

public:
    explicit UpdateFortschritt(QWidget *kontext);

    QString text() const;
    void setzeText(const QString &text);
    void schliessen();

public slots:
    void reject() override {}

signals:
    void textGeaendert(const QString &text);

private:
    QLabel *m_text;
};

} // namespace Update
