#pragma once

#include <QWidget>

class QPlainTextEdit;

// A text field of up to three lines in the look of the form's one-line fields: the label in the middle
// while it is empty and without focus, small at the top otherwise.
class MehrzeilenFeld : public QWidget
{
    Q_OBJECT

public:
    MehrzeilenFeld(const QString &label, const QString &hinweis = {}, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QPlainTextEdit *m_editor;
    QString m_label;
    QString m_hinweis;
};
