#pragma once
// A choice takes the keyboard focus through the button inside it, which the toolkit reports as the
// focus of no window: no child focus event reaches the choice's parents, as it does for the other
// controls. These choices send one.
class wxWindow;

// Each choice inside the window, at any depth, sends a child focus event to its parents when the
// keyboard focus comes to it.
void ReportChoiceFocus(wxWindow* window);
