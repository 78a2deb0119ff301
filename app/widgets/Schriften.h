#pragma once

// Registers the embedded fonts (Roboto, the Material icon font) and makes Roboto the application
// font. Call once after the application object exists.
namespace Schriften {
void laden();
}
