#pragma once

#include "Teil.h"

#include <QWidget>
#include <optional>

class QPushButton;

// The photo of a part over the page's full width (a tap shows it full screen), or its category picture,
// with the buttons to add, change and remove the photo.
class TeilFotoBereich : public QWidget
{
    Q_OBJECT

public:
    explicit TeilFotoBereich(const Teil &teil, QWidget *parent = nullptr);

    bool hatFoto() const { return m_pfad.has_value(); }
    QWidget *foto() const { return m_foto; }
    QPushButton *fotoKnopf() const { return m_fotoKnopf; }
    QPushButton *entfernen() const { return m_entfernen; }

private:
    void _waehle();
    void _entferne();

    Teil m_teil;
    std::optional<QString> m_pfad;
    QWidget *m_foto = nullptr;
    QPushButton *m_fotoKnopf;
    QPushButton *m_entfernen = nullptr;
};
