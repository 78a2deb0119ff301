#pragma once

#include <chrono>

// The start's automatic backup. When it runs longer than `ab` (a store with many photos), a small window
// without any data says that it runs and how far it is, so nobody takes the silent wait for a failed start
// and starts the program again. Nothing else runs meanwhile: the store is used by no screen yet.
// Says whether the window was shown.
bool sichereBeimStart(std::chrono::milliseconds ab = std::chrono::milliseconds(500));
