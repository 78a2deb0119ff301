#pragma once

// Material symbols of the documentation blocks that the shared set does not name.
namespace DokuSymbole {

inline constexpr char32_t haus = 0xe88a;          // home
inline constexpr char32_t haken = 0xe86c;         // check_circle
inline constexpr char32_t wiederholen = 0xe040;   // repeat
inline constexpr char32_t fotoHinzu = 0xe439;     // add_a_photo
inline constexpr char32_t notizBearbeiten = 0xe745; // edit_note
inline constexpr char32_t bildKaputt = 0xe3ad;    // broken_image
inline constexpr char32_t foto = 0xe410;          // photo
inline constexpr char32_t fotoAlbum = 0xe411;     // photo_album

} // namespace DokuSymbole
