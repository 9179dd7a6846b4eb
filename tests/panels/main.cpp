// Test entry of the property panels folder.
#include <cstdlib>
#include "../MapFrameTestMain.h"

int main(int argc, char** argv)
{
    // Scroll bars that take their own room: the overlay ones appear over the right edge of the
    // properties window when the pointer comes near and swallow real clicks on the header boxes
    // that lie there.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    return RunMapFrameTests(argc, argv, "vlt-panel-tests");
}
