// Test entry of the controls folder: controls need the toolkit (run under Xvfb) and GDI+.
// The toolkit's animations are off: the tests wait for input to be handled, not for a while
// (controls/SettledInput.h).
#include "../ToolkitTestMain.h"
#include "../controls/SettledInput.h"

int main(int argc, char** argv)
{
    ::testing::AddGlobalTestEnvironment(new TurnOffAnimations);
    return RunToolkitTests(argc, argv, false);
}
