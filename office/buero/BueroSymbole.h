#pragma once

// Material symbols of the office screens that the shared set does not name.
namespace BueroSymbole {

inline constexpr char32_t terminNotiz = 0xe616;   // event_note
inline constexpr char32_t terminFrei = 0xe614;    // event_available
inline constexpr char32_t angebot = 0xf1b6;       // request_quote
inline constexpr char32_t beleg = 0xef6e;         // receipt_long
inline constexpr char32_t werkzeug = 0xf10b;      // handyman
inline constexpr char32_t brief = 0xe158;         // mail
inline constexpr char32_t rueckgaengig = 0xe166;  // undo
inline constexpr char32_t hakenKreis = 0xe86c;    // check_circle
inline constexpr char32_t sanduhr = 0xe88b;       // hourglass_empty
inline constexpr char32_t auto_ = 0xe531;         // directions_car
inline constexpr char32_t kopieren = 0xe14d;      // content_copy
inline constexpr char32_t neuLaden = 0xe5d5;      // refresh
inline constexpr char32_t abgelehnt = 0xe5c9;     // cancel
inline constexpr char32_t pfeilVor = 0xe5c8;      // arrow_forward
inline constexpr char32_t listeHinzu = 0xe03b;    // playlist_add
inline constexpr char32_t kalenderHaken = 0xe2e6; // task_alt

} // namespace BueroSymbole
