#pragma once

#include <functional>

// Hands work from the receiver's threads to the thread that owns the store and the widgets.
namespace UiBote {

// Once on the user-interface thread, before any other thread calls schicke.
void richteEin();
// Runs `arbeit` on the user-interface thread soon. False when the application is going away; then it never
// runs, and `arbeit` with everything it holds is destroyed without being called.
bool schicke(std::function<void()> arbeit);

} // namespace UiBote
