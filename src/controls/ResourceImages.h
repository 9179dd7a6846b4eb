#pragma once
// The program's button and logo images by resource name, such as "/Toolbar Buttons/Blue/ZoomInLG"
// or "/Dialog Buttons/Orange/EyeLayer": one loader for every window. A name is a path below the
// application's resources folder without extension; the size suffix "MD" or "LG" picks the
// medium or large rendering of the same picture. Missing or unreadable images give an invalid
// bitmap, never a toolkit message or assertion.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// Edge of a square button image for no suffix, "MD" and "LG".
constexpr int kButtonImageSmall = 16;
constexpr int kButtonImageMedium = 24;
constexpr int kButtonImageLarge = 32;

// The image of the name: "<name>.png" when it exists; else "<name>.svg" rendered at the small
// size; else, for a name ending in "MD" or "LG", the SVG of the name without the suffix rendered
// at the medium or large size. Invalid when none exists or it cannot be read.
wxBitmap LoadResourceImage(const wxString& name);
// The image of the name at the given size: "<name>.svg" rendered at that size, else
// "<name>.png" scaled to it. Invalid when none exists or it cannot be read.
wxBitmap LoadResourceImage(const wxString& name, const wxSize& size);

// Starts drawing the SVG pictures that LoadResourceImage(name) draws for these names, and
// LoadResourceImage(name, size) for the sized asks, on worker threads, so that the loads that
// follow take them ready (a load of one still being drawn waits for it); a button-sized picture
// is kept then as one read. Asks with a PNG in the SVG's place, no picture or a kept one are
// left out. For the interface's thread, as the loads are.
void PrefetchResourceImages(const std::vector<wxString>& names,
                            const std::vector<std::pair<wxString, wxSize>>& sized = {});

// Gives each button its image (when valid) and the image's greyed form for the disabled state,
// the image left of the label when asked, then sizes the button to fit.
class wxBitmapButton;
void SetButtonImages(std::initializer_list<std::pair<wxBitmapButton*, const wxBitmap*>> buttons, bool imageLeft);

// Tests watch which names the loader is asked for (both forms); an empty function stops it.
void WatchResourceImagesForTesting(std::function<void(const wxString& name)> watcher);
// Pictures read once are kept for later asks (each checked against its file first); tests
// compare with a fresh read after forgetting them.
void ForgetKeptResourceImagesForTesting();
// Waits until the pictures drawn ahead are drawn (they are taken by the loads that follow).
void JoinResourceImagePrefetchForTesting();
