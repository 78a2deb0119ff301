#pragma once

// Everything the look and feel needs once the application object exists: German locale and
// Qt's German texts, the embedded fonts, the theme (after Thema::_ladeThema()), mouse-drag
// scrolling, what screen readers and tooltips get, focus kept through rebuilt screens, Enter on
// buttons, and the guards against accidental pointer input. The start-up calls it before the first
// window is built.
void richteOberflaecheEin();
