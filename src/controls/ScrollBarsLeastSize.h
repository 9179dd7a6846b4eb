#pragma once
// The least size a window with scroll bars can be laid out in: each bar at its least length
// beside the other's thickness. A window given less is drawn wrong and the toolkit reports it on
// the error stream.
#include <wx/gdicmn.h>

class wxScrollHelperBase;
class wxWindow;

// (0, 0) for a window without scroll bars of the toolkit's.
wxSize ScrollBarsLeastSize(const wxWindow* window);

// Called by a scrolled window as it is given a size (from its DoSetSize, before the toolkit lays
// it out): a window squeezed smaller than its scroll bars' least size (a pane of a small frame)
// shows none until it has room again. `fit` holds whether they are shown, true at first; a size
// of -1 keeps that side.
void FitScrollBarsToSize(wxWindow* window, wxScrollHelperBase* scrolling, int width, int height, bool& fit);

// Gives the window's scroll bars room of their own beside its contents, in place of bars drawn
// over the contents' edges that show only while the pointer moves near them.
void UseScrollBarsBesideContents(wxWindow* window);
