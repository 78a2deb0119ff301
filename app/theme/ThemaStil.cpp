// The look built from the colour roles: a palette for what Fusion draws and one style sheet for
// buttons, fields, lists, menus, scroll bars and text roles.

#include "Thema.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Opaque colours become "#rrggbb"; any other becomes rgba with the alpha as 0 to 255, so alpha 128
// gives "rgba(r, g, b, 128)".
QString css(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QPalette palette(const FarbRollen &r)
{
    QPalette p;
    // Sets the same colour for the active, inactive and disabled groups; the disabled overrides
    // below must come after it.
    auto alle = [&p](QPalette::ColorRole rolle, const QColor &farbe) { p.setColor(QPalette::All, rolle, farbe); };
    alle(QPalette::Window, r.surface);
    alle(QPalette::WindowText, r.onSurface);
    // Base equals Window, so input areas drawn by Fusion sit on the page colour; the style sheet
    // gives fields their own ground.
    alle(QPalette::Base, r.surface);
    alle(QPalette::AlternateBase, r.surfaceContainerLow);
    alle(QPalette::Text, r.onSurface);
    alle(QPalette::PlaceholderText, r.onSurfaceVariant);
    alle(QPalette::Button, r.surfaceContainerLow);
    alle(QPalette::ButtonText, r.onSurface);
    alle(QPalette::BrightText, r.error);
    alle(QPalette::Highlight, r.primary);
    alle(QPalette::HighlightedText, r.onPrimary);
    alle(QPalette::Link, r.primary);
    alle(QPalette::LinkVisited, r.tertiary);
    alle(QPalette::ToolTipBase, r.inverseSurface);
    alle(QPalette::ToolTipText, r.onInverseSurface);
    alle(QPalette::Light, r.surfaceBright);
    alle(QPalette::Midlight, r.outlineVariant);
    alle(QPalette::Mid, r.outline);
    // Mid and Dark share the outline colour, so Fusion's frames and bevels draw in one tone.
    alle(QPalette::Dark, r.outline);
    alle(QPalette::Shadow, r.shadow);
    // The same 38 % onSurface as disabled icons and the style sheet's aus, so disabled text and
    // symbols match.
    const QColor aus = mitDeckkraft(r.onSurface, 0.38);
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, rolle, aus);
    // Disabled buttons and selections get a faint 12 % fill behind text at 38 %.
    p.setColor(QPalette::Disabled, QPalette::Button, mitDeckkraft(r.onSurface, 0.12));
    p.setColor(QPalette::Disabled, QPalette::Highlight, mitDeckkraft(r.onSurface, 0.12));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, aus);
    return p;
}

// Builds one style sheet string rule by rule. Rules of equal specificity are decided by order, the
// later one winning, so a state rule must follow the rule it overrides.
QString stil(const FarbRollen &r)
{
    // The filled field's ground is surfaceContainerHighest made see-through: 40 % in dark, 50 % in
    // light.
    const QColor feld = mitDeckkraft(r.surfaceContainerHighest, r.dunkel ? 0.4 : 0.5);
    const QColor aus = mitDeckkraft(r.onSurface, 0.38);
    const QColor ausFlaeche = mitDeckkraft(r.onSurface, 0.12);
    // Menus and drop-down lists lie over the page: a thin outline all round and a shadow's edge below
    // and to the right lift them off it, where a window of their own cannot cast a soft shadow.
    const QString menueRand = u"border-style: solid; border-width: 1px 2px 3px 1px; border-color: %1 %2 %2 %1;"_s
                                  .arg(css(r.outlineVariant), css(mitDeckkraft(r.shadow, r.dunkel ? 0.7 : 0.28)));
    QString s;
    // Each call appends "selector { declarations }" and a line break.
    auto regel = [&s](const QString &waehler, const QString &inhalt) { s += waehler + u" { "_s + inhalt + u" }\n"_s; };

    regel(u"QToolTip"_s, u"background: %1; color: %2; border: none; border-radius: 4px; padding: 4px 8px;"_s
                            .arg(css(r.inverseSurface), css(r.onInverseSurface)));

    // Buttons: filled by default; "umrandet", "text" and "tonal" by the property stil.
    regel(u"QPushButton"_s, u"background: %1; color: %2; border: none; border-radius: 12px; padding: 0 24px;"
                            u" min-height: 40px; font-weight: 500;"_s.arg(css(r.primary), css(r.onPrimary)));
    // Hover and press lay onPrimary over primary at 8 % and 12 %, so the button darkens or
    // lightens with the text colour.
    regel(u"QPushButton:hover"_s, u"background: %1;"_s.arg(css(ueberlagert(r.primary, r.onPrimary, 0.08))));
    regel(u"QPushButton:pressed"_s, u"background: %1;"_s.arg(css(ueberlagert(r.primary, r.onPrimary, 0.12))));
    // Disabled filled buttons show a 12 % onSurface ground with text at 38 %.
    regel(u"QPushButton:disabled"_s, u"background: %1; color: %2;"_s.arg(css(ausFlaeche), css(aus)));
    // QPushButton[stil="tonal"] and QPushButton:hover have equal specificity, and this rule comes
    // later, so it would hide the general hover colour; the tonal form needs its own hover and
    // pressed rules below.
    regel(u"QPushButton[stil=\"tonal\"]"_s, u"background: %1; color: %2;"_s.arg(css(r.secondaryContainer),
                                                                                css(r.onSecondaryContainer)));
    regel(u"QPushButton[stil=\"tonal\"]:hover"_s,
          u"background: %1;"_s.arg(css(ueberlagert(r.secondaryContainer, r.onSecondaryContainer, 0.08))));
    regel(u"QPushButton[stil=\"tonal\"]:pressed"_s,
          u"background: %1;"_s.arg(css(ueberlagert(r.secondaryContainer, r.onSecondaryContainer, 0.12))));
    // 1px border plus 23px padding keeps the text 24px from the edge, as in the filled form.
    regel(u"QPushButton[stil=\"umrandet\"]"_s, u"background: transparent; color: %1; border: 1px solid %2;"
                                               u" min-height: 46px; padding: 0 23px;"_s.arg(css(r.primary), css(r.outline)));
    regel(u"QPushButton[stil=\"text\"]"_s, u"background: transparent; color: %1; padding: 0 12px;"_s.arg(css(r.primary)));
    // Outlined and text buttons have no ground of their own, so hover and press tint them with
    // primary at 8 % and 12 % alpha.
    for (const QString &art : {u"umrandet"_s, u"text"_s}) {
        regel(u"QPushButton[stil=\"%1\"]:hover"_s.arg(art), u"background: %1;"_s.arg(css(mitDeckkraft(r.primary, 0.08))));
        regel(u"QPushButton[stil=\"%1\"]:pressed"_s.arg(art), u"background: %1;"_s.arg(css(mitDeckkraft(r.primary, 0.12))));
        regel(u"QPushButton[stil=\"%1\"]:disabled"_s.arg(art), u"background: transparent; color: %1;"_s.arg(css(aus)));
    }
    // After the loop, so only the outlined form's border fades to the 12 % colour when disabled.
    regel(u"QPushButton[stil=\"umrandet\"]:disabled"_s, u"border-color: %1;"_s.arg(css(ausFlaeche)));

    // A 20px radius rounds the tool button into a pill or circle around its symbol.
    regel(u"QToolButton"_s, u"background: transparent; color: %1; border: none; border-radius: 20px; padding: 8px;"_s
                                .arg(css(r.onSurfaceVariant)));
    regel(u"QToolButton:hover"_s, u"background: %1;"_s.arg(css(mitDeckkraft(r.onSurfaceVariant, 0.08))));
    regel(u"QToolButton:pressed"_s, u"background: %1;"_s.arg(css(mitDeckkraft(r.onSurfaceVariant, 0.12))));
    regel(u"QToolButton:disabled"_s, u"color: %1;"_s.arg(css(aus)));

    // Plain fields in the filled form; TextFeld paints its own container around a bare line edit. Their text
    // colour is the palette's: a colour given here would make the hint that colour at half opacity, too
    // faint to read (about 3:1), where the palette's own hint colour reads 4.5:1.
    const QString feldRegel = u"background: %1; border: 2px solid transparent; border-radius: 12px;"
                              u" padding: 8px 10px; selection-background-color: %2; selection-color: %3;"_s
                                  .arg(css(feld), css(r.primary), css(r.onPrimary));
    // One rule for every field type, so they share ground, radius and selection colours.
    regel(u"QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QComboBox"_s, feldRegel);
    // Focus changes only the border colour; the 2px border is already there in transparent, so the
    // text does not move.
    regel(u"QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,"
          u" QDateEdit:focus, QTimeEdit:focus, QComboBox:focus"_s,
          u"border-color: %1;"_s.arg(css(r.primary)));
    regel(u"QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled"_s,
          u"color: %1;"_s.arg(css(aus)));
    // The bare form removes the field's ground, border and padding, leaving a plain line for a
    // container painted around it.
    regel(u"QLineEdit[stil=\"bloss\"]"_s, u"background: transparent; border: none; border-radius: 0; padding: 0;"_s);
    regel(u"QPlainTextEdit[stil=\"bloss\"]"_s, u"background: transparent; border: none; border-radius: 0; padding: 0;"_s);
    // Material's outlined field; border and padding add up to the same on focus, so the text stays put.
    regel(u"QPlainTextEdit[stil=\"umrandet\"]"_s, u"background: transparent; border: 1px solid %1; padding: 11px 13px;"_s
                                                     .arg(css(r.outline)));
    // Outlined field: 1px plus 11px equals 2px plus 10px, 12 vertically, and 1px plus 13px equals
    // 2px plus 12px, 14 horizontally.
    regel(u"QPlainTextEdit[stil=\"umrandet\"]:focus"_s, u"border: 2px solid %1; padding: 10px 12px;"_s.arg(css(r.primary)));
    // A 32px drop-down area without border, to hold the 24px arrow picture.
    regel(u"QComboBox::drop-down, QDateEdit::drop-down"_s, u"border: none; width: 32px;"_s);
    // The drop-down arrow is a picture in a neutral grey per brightness; a style sheet cannot tint one.
    regel(u"QComboBox::down-arrow, QDateEdit::down-arrow"_s,
          u"image: url(:/assets/icons/%1.png); width: 24px; height: 24px;"_s.arg(r.dunkel ? u"pfeil_dunkel"_s
                                                                                        : u"pfeil_hell"_s));
    // A drop-down opens as a menu does (below): a list under the field, at most as high as its
    // maxVisibleItems, that scrolls.
    regel(u"QComboBox"_s, u"combobox-popup: 0;"_s);
    // The list of an open combo box takes the menu's ground and edges; a selected row keeps
    // onSurface for its text on a 12 % tint.
    regel(u"QComboBox QAbstractItemView"_s, u"background: %1; color: %2; outline: 0; padding: 8px 0; %3"
                                            u" show-decoration-selected: 1;"
                                            u" selection-background-color: %4; selection-color: %2;"_s
                                                .arg(css(r.surfaceContainer), css(r.onSurface), menueRand,
                                                     css(mitDeckkraft(r.onSurface, 0.12))));
    // Rows get the same padding as menu items.
    regel(u"QComboBox QAbstractItemView::item"_s, u"padding: 10px 12px; border: none;"_s);
    // Hover 8 %, selected 12 %, as the menu below uses.
    regel(u"QComboBox QAbstractItemView::item:hover"_s, u"background: %1;"_s.arg(css(mitDeckkraft(r.onSurface, 0.08))));
    regel(u"QComboBox QAbstractItemView::item:selected"_s, u"background: %1; color: %2;"_s
                                                              .arg(css(mitDeckkraft(r.onSurface, 0.12)), css(r.onSurface)));

    // Lists, text edits and other scroll areas are drawn without a frame.
    regel(u"QAbstractScrollArea"_s, u"border: none;"_s);
    // The calendar's month and year bar sits on surfaceContainerHigh.
    regel(u"QCalendarWidget QWidget#qt_calendar_navigationbar"_s, u"background: %1;"_s.arg(css(r.surfaceContainerHigh)));
    regel(u"QCalendarWidget QToolButton"_s, u"color: %1; font-weight: 500; border-radius: 8px; padding: 4px 8px;"_s
                                               .arg(css(r.onSurface)));
    // Hides the drop arrow on the month button and takes away its width.
    regel(u"QCalendarWidget QToolButton::menu-indicator"_s, u"image: none; width: 0;"_s);
    regel(u"QCalendarWidget QAbstractItemView"_s, u"background: %1; selection-background-color: %2;"
                                                 u" selection-color: %3;"_s
                                                     .arg(css(r.surfaceContainerHigh), css(r.primary), css(r.onPrimary)));
    // General lists select in secondaryContainer; the combo box and calendar rules above have two
    // type selectors, are more specific, and keep their own colours despite coming earlier.
    regel(u"QAbstractItemView"_s, u"outline: 0; selection-background-color: %1; selection-color: %2;"_s
                                      .arg(css(r.secondaryContainer), css(r.onSecondaryContainer)));
    // Rows of list and tree views get 8px by 12px padding.
    regel(u"QListView::item, QTreeView::item"_s, u"padding: 8px 12px;"_s);
    // Scroll bars are 10px wide with no groove colour; the handle's 2px margin leaves it 6px wide.
    regel(u"QScrollBar:vertical"_s, u"background: transparent; width: 10px; margin: 0;"_s);
    regel(u"QScrollBar:horizontal"_s, u"background: transparent; height: 10px; margin: 0;"_s);
    // A 3px radius is half of the handle's 6px width, so its ends are fully round.
    regel(u"QScrollBar::handle"_s, u"background: %1; border-radius: 3px; margin: 2px;"_s
                                       .arg(css(mitDeckkraft(r.onSurfaceVariant, 0.35))));
    regel(u"QScrollBar::handle:hover, QScrollBar::handle:pressed"_s,
          u"background: %1;"_s.arg(css(mitDeckkraft(r.onSurfaceVariant, 0.6))));
    // A handle never shrinks below 32px along its direction, so it stays easy to grab in long
    // lists.
    regel(u"QScrollBar::handle:vertical"_s, u"min-height: 32px;"_s);
    regel(u"QScrollBar::handle:horizontal"_s, u"min-width: 32px;"_s);
    // Zero-sized step buttons: the bar has no arrows at its ends.
    regel(u"QScrollBar::add-line, QScrollBar::sub-line"_s, u"width: 0; height: 0; border: none; background: none;"_s);
    // The areas beside the handle draw nothing, so only the handle shows.
    regel(u"QScrollBar::add-page, QScrollBar::sub-page"_s, u"background: none;"_s);

    // Menus share the drop-down list's ground, padding and raised edges from menueRand.
    regel(u"QMenu"_s, u"background: %1; color: %2; padding: 8px 0; %3"_s
                          .arg(css(r.surfaceContainer), css(r.onSurface), menueRand));
    // More room on the right than on the left for text and shortcut.
    regel(u"QMenu::item"_s, u"padding: 10px 24px 10px 16px; background: transparent;"_s);
    regel(u"QMenu::item:selected"_s, u"background: %1;"_s.arg(css(mitDeckkraft(r.onSurface, 0.08))));
    regel(u"QMenu::item:disabled"_s, u"color: %1;"_s.arg(css(aus)));
    // A 1px line with 8px space above and below.
    regel(u"QMenu::separator"_s, u"height: 1px; margin: 8px 0; background: %1;"_s.arg(css(r.outlineVariant)));

    // A 4px track whose percentage text is made invisible by a transparent colour.
    regel(u"QProgressBar"_s, u"background: %1; border: none; border-radius: 2px; max-height: 4px; min-height: 4px;"
                             u" color: transparent;"_s.arg(css(r.secondaryContainer)));
    regel(u"QProgressBar::chunk"_s, u"background: %1; border-radius: 2px;"_s.arg(css(r.primary)));

    // 12px between the box or circle and its label.
    regel(u"QCheckBox, QRadioButton"_s, u"spacing: 12px; color: %1;"_s.arg(css(r.onSurface)));

    // The top bar of a page (Seite).
    regel(u"QWidget#AppBar"_s, u"background: %1;"_s.arg(css(r.surface)));
    // Same size and weight as the "titel" label role below.
    regel(u"QLabel#AppBarTitel"_s, u"font-size: 21px; font-weight: 900; color: %1;"_s.arg(css(r.onSurface)));

    // Text roles by the property stil.
    regel(u"QLabel[stil=\"titel\"]"_s, u"font-size: 21px; font-weight: 900; color: %1;"_s.arg(css(r.onSurface)));
    // titelGross sets only size and colour; weight stays the font's own.
    regel(u"QLabel[stil=\"titelGross\"]"_s, u"font-size: 22px; color: %1;"_s.arg(css(r.onSurface)));
    regel(u"QLabel[stil=\"titelMittel\"]"_s, u"font-size: 16px; font-weight: 500; color: %1;"_s.arg(css(r.onSurface)));
    // Section headings stand out in the primary colour, not in size.
    regel(u"QLabel[stil=\"ueberschrift\"]"_s, u"font-size: 14px; font-weight: 700; color: %1;"_s.arg(css(r.primary)));
    regel(u"QLabel[stil=\"gedaempft\"]"_s, u"color: %1;"_s.arg(css(r.onSurfaceVariant)));
    regel(u"QLabel[stil=\"klein\"]"_s, u"font-size: 12px; color: %1;"_s.arg(css(r.onSurfaceVariant)));
    // A warning in a line of text: only the colour changes, the size is its neighbours'.
    regel(u"QLabel[stil=\"fehler\"]"_s, u"color: %1;"_s.arg(css(r.error)));

    // A 1px horizontal line, fixed by equal minimum and maximum height, in outlineVariant at 60 %.
    regel(u"QFrame[stil=\"trenner\"]"_s, u"background: %1; border: none; min-height: 1px; max-height: 1px;"_s
                                          .arg(css(mitDeckkraft(r.outlineVariant, 0.6))));
    // The vertical form fixes the width to 1px instead.
    regel(u"QFrame[stil=\"trennerSenkrecht\"]"_s, u"background: %1; border: none; min-width: 1px; max-width: 1px;"_s
                                                   .arg(css(mitDeckkraft(r.outlineVariant, 0.6))));
    return s;
}

} // namespace

// Builds the roles from seed and brightness, then palette and sheet from those same roles, so all
// three always match. Static and without side effects: nothing is applied here.
ThemaDaten Thema::_thema(Helligkeit helligkeit, qint64 seed)
{
    ThemaDaten d;
    d.rollen = FarbRollen::ausSeed(seed, helligkeit == Helligkeit::Dunkel);
    d.palette = palette(d.rollen);
    d.stil = stil(d.rollen);
    return d;
}
