// Test entry of the dialogs folder: the dialogs need the toolkit (run under Xvfb) and GDI+, and
// a private configuration.
// The toolkit's animations are off: the tests wait for input to be handled, not for a while
// (controls/SettledInput.h).
#include "../ToolkitTestMain.h"
#include "../controls/SettledInput.h"

int main(int argc, char** argv)
{
    ::testing::AddGlobalTestEnvironment(new TurnOffAnimations);
    return RunToolkitTests(argc, argv, true);
}
