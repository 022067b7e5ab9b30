// Where the program's own windows open: centred on the available area of
// their screen (without the task bar), and never with their top or left
// edge off it when they are larger than that area.
#pragma once

class QWidget;

namespace rel::app {

// Call before the window is first shown or at any time after; a window not
// yet shown takes its layout's preferred size first, so the centring uses
// the size it will open with.
void centreOnScreen(QWidget& window);

} // namespace rel::app
