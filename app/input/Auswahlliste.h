#pragma once

// A drop-down's list stays inside its window, as a menu does: below the field as far as the window
// goes, above it when there is more room there, and it scrolls for the rest. Qt keeps it on the
// screen only, so 16 categories ran past the window's bottom edge. Installed once for the application.
namespace Auswahlliste {
void installieren();
// Room kept between the list and the window's edge.
inline constexpr int rand = 8;
}
