#pragma once

// Keeps the keyboard focus where it was when a screen rebuilds its content: a control that had the focus
// and is replaced by its new build (same kind, same name, near the same place) passes the focus on to
// it, instead of leaving the window without one. Installed once for the application.
namespace Fokusnachfolge {
void installieren();
}
