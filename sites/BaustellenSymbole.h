#pragma once

// Material symbols of the site screens that the shared set does not name.
namespace BaustellenSymbole {

inline constexpr char32_t checkCircle = 0xe86c;
inline constexpr char32_t replay = 0xe042;
inline constexpr char32_t playlistAdd = 0xe03b;
inline constexpr char32_t zurueckgeben = 0xe860; // assignment_return
inline constexpr char32_t notizen = 0xe26c;
inline constexpr char32_t ausweis = 0xea67; // badge
inline constexpr char32_t personHinzu = 0xe7fe;
inline constexpr char32_t stadt = 0xe7f1; // location_city
inline constexpr char32_t uhrPlus = 0xea5d; // more_time

} // namespace BaustellenSymbole
