// Writes the shipped keyboard shortcuts document from the shortcuts table the dialog lists: a
// title, then each group's heading and its rows in two columns, on as many A4 pages as they take.
// Run by the build: make_shortcuts_pdf <output.pdf>
#include <cairo-pdf.h>
#include <cairo.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include "dialogs/app/ShortcutsTable.h"

namespace {

// Cairo's y grows downward from the top edge, and the y given for text is its baseline.
constexpr double kPageWidth = 595.0, kPageHeight = 842.0;  // A4 in points
constexpr double kMargin = 56.0, kColumnGap = 24.0;
constexpr double kTitleSize = 18.0, kHeadingSize = 12.0, kRowSize = 10.0, kRowStep = 15.0;
constexpr const char* kFace = "Liberation Sans";

std::string ShortcutText(const ShortcutRow& row)
{
    return JoinShortcut(row, std::string(kShortcutModifier), [](const char* text, bool) { return std::string(text); });
}

void UseFont(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void Text(cairo_t* cr, double x, double y, const char* text)
{
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
        return 2;
    }
    // Cairo returns an error surface rather than null when the file can't be opened, and later
    // calls on it do nothing, so the one status check at the end is enough.
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Keyboard Shortcuts");
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);

    // the shortcut column starts after the widest action
    UseFont(cr, kRowSize, false);
    // Text extents depend on the font currently selected, so the row font has to be set before
    // this pass. Measuring the rows of all groups first keeps the shortcut column at one x on
    // every page.
    double actionWidth = 0;
    for (const ShortcutGroup& group : ShortcutGroups())
        for (const ShortcutRow& row : group.rows) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, row.action, &extents);
            actionWidth = std::max(actionWidth, extents.x_advance);
        }
    const double shortcutX = kMargin + actionWidth + kColumnGap;

    UseFont(cr, kTitleSize, true);
    // The baseline sits one title size below the margin: 56 + 18 = 74. The first heading then
    // lands at 74 + 15 + 27 = 116, its rule at 120 and its first row at 135.
    double y = kMargin + kTitleSize;
    Text(cr, kMargin, y, "Keyboard Shortcuts");
    y += kRowStep;
    // Here y is the last baseline used, and the lowest one allowed is 842 - 56 = 786. A row after
    // y = 771 still fits; after 772 it starts a new page at baseline 71. The selected font
    // survives the page change.
    const auto room = [&](double needed) {
        if (y + needed <= kPageHeight - kMargin)
            return;
        cairo_show_page(cr);
        y = kMargin;
    };
    for (const ShortcutGroup& group : ShortcutGroups()) {
        // a heading stays with at least its first row
        room(2 * kRowStep + kHeadingSize);
        y += kRowStep + kHeadingSize;
        UseFont(cr, kHeadingSize, true);
        Text(cr, kMargin, y, group.label);
        cairo_move_to(cr, kMargin, y + 4);
        cairo_line_to(cr, kPageWidth - kMargin, y + 4);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        y += 4;
        // The heading left the bold font selected, so each group switches back before its rows.
        UseFont(cr, kRowSize, false);
        for (const ShortcutRow& row : group.rows) {
            room(kRowStep);
            y += kRowStep;
            Text(cr, kMargin, y, row.action);
            Text(cr, shortcutX, y, ShortcutText(row).c_str());
        }
    }
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the status is read after it and before the
    // surface is released.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: %s\n", argv[1], cairo_status_to_string(status));
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
