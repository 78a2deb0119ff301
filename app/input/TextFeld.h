#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QVariantAnimation;

// Material's filled text field: a tinted container with rounded corners, the label inside it that
// floats up when the field has focus, text or a hint (so the hint is never drawn over the label), a
// primary outline while focused and an error below it, wrapped to at most three lines. The text itself
// is an ordinary QLineEdit (zeile()), named by the label.
class TextFeld : public QWidget
{
    Q_OBJECT

public:
    explicit TextFeld(const QString &label, QWidget *parent = nullptr);

    QLineEdit *zeile() const { return m_zeile; }
    QString text() const;
    void setText(const QString &text);

    QString label() const { return m_label; }
    void setzeLabel(const QString &label);
    // A symbol at the start, e.g. the magnifier of a search field; 0 for none.
    void setzeIcon(char32_t glyph);
    // A fixed text before the value, e.g. "€ ", shown with the value once the label has moved up.
    void setzePraefix(const QString &praefix);
    // An empty text removes the error line; so does any change of the field's text.
    void setzeFehler(const QString &fehler);
    QString fehler() const { return m_fehler; }
    // A note on what belongs in the field, read out with it while no error stands.
    void setzeNotiz(const QString &notiz);

    bool hasHeightForWidth() const override;
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;

private:
    bool _schwebt() const;
    void _aktualisiere();
    int _textLinks() const;
    int _praefixBreite() const;
    QStringList _fehlerZeilen(int breite) const;
    // What a screen reader gets of label, error and note: a required field (its label ends in " *")
    // says so in words, and a standing error is its description, there being no such states to give.
    void _beschreibe();

    QLineEdit *m_zeile;
    QString m_label;
    QString m_fehler;
    QString m_praefix;
    QString m_notiz;
    char32_t m_icon = 0;
    qreal m_schwebe = 0;  // 0: label in the middle, 1: floated up
    QVariantAnimation *m_animation;
    // Painted since it was last shown: only then does the label move, else it stands where it belongs.
    bool m_gemalt = false;
};
