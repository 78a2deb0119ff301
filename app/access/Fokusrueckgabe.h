#pragma once

// Brings the keyboard focus back to a control that lost it by being disabled for a busy phase (a
// document being made, a backup being restored): Qt hands the focus on to the next control, where it
// would stay once the work is done. When the control takes input again and the focus is still where Qt
// put it (or nowhere), it goes back, unless the user has meanwhile pressed a key or clicked there.
// Installed once for the application.
namespace Fokusrueckgabe {
void installieren();
}
