#pragma once
// The look of a control whose selected items disagree on a value (the colour button, the
// texture swatch): a mid-grey (128, 128, 128) backward-diagonal hatch over the system button
// face inside a 1-pixel window-frame border.

class wxDC;
class wxRect;

void DrawMixedLook(wxDC& dc, const wxRect& rect);
