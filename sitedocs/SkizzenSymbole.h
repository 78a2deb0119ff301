#pragma once

// Material symbols of the sketch screens that the shared set does not name.
namespace SkizzenSymbole {

inline constexpr char32_t umbenennen = 0xe9a2; // drive_file_rename_outline
inline constexpr char32_t teilen = 0xe6b8;     // ios_share
inline constexpr char32_t einpassen = 0xea10;  // fit_screen
inline constexpr char32_t flaeche = 0xe86c;    // check_circle
inline constexpr char32_t wand = 0xea49;       // square_foot
inline constexpr char32_t punkt = 0xe39e;      // adjust
inline constexpr char32_t mass = 0xe41c;       // straighten
inline constexpr char32_t frei = 0xe155;       // gesture
inline constexpr char32_t text = 0xe264;       // title
inline constexpr char32_t ansicht = 0xe89f;    // open_with
inline constexpr char32_t winkel = 0xe3c6;     // crop_square
inline constexpr char32_t rueckgaengig = 0xe166; // undo
inline constexpr char32_t leeren = 0xe16c;     // delete_sweep

} // namespace SkizzenSymbole
