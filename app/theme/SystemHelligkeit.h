#pragma once

// Whether the operating system is set to a dark appearance; light where nothing can tell.
bool systemIstDunkel();
