#pragma once
// The toolkit's print dialog reached as the user's choices do: once it is shown with its printer
// chosen, it gets a paper and orientation on its Page Setup tab and is answered (Print or
// Preview). Declared here rather than through the GTK headers, whose folders only a few sources
// are compiled with (the test programs link the GTK libraries through the interface tier).
#include <utility>
#include <vector>
#include <wx/timer.h>

extern "C" {
struct VltGList {
    void* data;
    VltGList* next;
    VltGList* prev;
};
VltGList* gtk_window_list_toplevels(void);
void g_list_free(VltGList* list);
unsigned long gtk_print_unix_dialog_get_type(void);
int g_type_check_instance_is_a(void* instance, unsigned long type);
int gtk_widget_get_mapped(void* widget);
void* gtk_print_unix_dialog_get_page_setup(void* dialog);
void gtk_print_unix_dialog_set_page_setup(void* dialog, void* setup);
void* gtk_print_unix_dialog_get_selected_printer(void* dialog);
void* gtk_page_setup_copy(void* setup);
void gtk_page_setup_set_orientation(void* setup, int orientation);
void* gtk_paper_size_new(const char* name);
void gtk_paper_size_free(void* size);
void gtk_page_setup_set_paper_size(void* setup, void* size);
void gtk_dialog_response(void* dialog, int response);
struct VltPageRange {
    int start;  // from 0
    int end;    // included
};
void* gtk_print_unix_dialog_get_settings(void* dialog);
void gtk_print_unix_dialog_set_settings(void* dialog, void* settings);
void gtk_print_settings_set_print_pages(void* settings, int pages);
void gtk_print_settings_set_page_ranges(void* settings, VltPageRange* ranges, int count);
void gtk_print_settings_set_scale(void* settings, double scale);
void g_object_unref(void* object);
}

// The orientations of the print dialog's Page Setup tab, in the toolkit's numbering.
enum class SheetTurn { Portrait = 0, Landscape = 1, ReversePortrait = 2, ReverseLandscape = 3 };

// While it lives, the print dialog, once shown with its printer chosen, gets the paper (a GTK
// paper name such as "iso_a5" or "na_letter"; null keeps the paper it shows) and orientation and
// is answered with the response.
class PrintDialogAnswer
{
public:
    static constexpr int kPreview = -10;
    static constexpr int kPrint = -5;
    PrintDialogAnswer(const char* paper, bool landscape, int response)
        : PrintDialogAnswer(paper, landscape ? SheetTurn::Landscape : SheetTurn::Portrait, response)
    {
    }
    PrintDialogAnswer(const char* paper, SheetTurn turn, int response)
        : m_paper(paper), m_turn(turn), m_response(response)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.Start(50);
    }
    bool answered = false;
    // Pages from..to (from 1) typed into the dialog's "Pages:" field, all pages when from is 0.
    int pagesFrom = 0, pagesTo = 0;
    // Or the parts of a range of several, each from..to (from 1), in the order typed ("1,3" is
    // {{1, 1}, {3, 3}}); they take the place of pagesFrom..pagesTo when given.
    std::vector<std::pair<int, int>> pageParts;
    // The percentage typed into the "Scale:" field of the dialog's Page Setup tab, 100 unless given.
    double sheetScale = 100.0;

private:
    void Poll()
    {
        if (answered)
            return;
        VltGList* tops = gtk_window_list_toplevels();
        void* dialog = nullptr;
        for (VltGList* at = tops; at != nullptr; at = at->next)
            if (g_type_check_instance_is_a(at->data, gtk_print_unix_dialog_get_type()) && gtk_widget_get_mapped(at->data))
                dialog = at->data;
        g_list_free(tops);
        if (dialog == nullptr || gtk_print_unix_dialog_get_selected_printer(dialog) == nullptr)
            return;
        std::vector<VltPageRange> ranges;
        for (const auto& [from, to] : pageParts)
            ranges.push_back(VltPageRange{from - 1, to - 1});
        if (ranges.empty() && pagesFrom > 0)
            ranges.push_back(VltPageRange{pagesFrom - 1, pagesTo - 1});
        if (!ranges.empty() || sheetScale != 100.0) {
            // Through the dialog's own "Pages:" and "Scale:" fields, whose values it reads back
            // when answered.
            void* settings = gtk_print_unix_dialog_get_settings(dialog);
            if (!ranges.empty()) {
                gtk_print_settings_set_print_pages(settings, 2);  // the ranges
                gtk_print_settings_set_page_ranges(settings, ranges.data(), int(ranges.size()));
            }
            gtk_print_settings_set_scale(settings, sheetScale);
            gtk_print_unix_dialog_set_settings(dialog, settings);
            g_object_unref(settings);
        }
        void* setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(dialog));
        if (m_paper != nullptr) {
            void* size = gtk_paper_size_new(m_paper);
            gtk_page_setup_set_paper_size(setup, size);
            gtk_paper_size_free(size);
        }
        gtk_page_setup_set_orientation(setup, int(m_turn));
        gtk_print_unix_dialog_set_page_setup(dialog, setup);
        g_object_unref(setup);
        answered = true;
        m_timer.Stop();
        gtk_dialog_response(dialog, m_response);
    }

    const char* m_paper;
    SheetTurn m_turn;
    int m_response;
    wxTimer m_timer;
};
