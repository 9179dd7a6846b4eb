// Test entry of the controls folder: controls need the toolkit (run under Xvfb) and GDI+.
#include "../ToolkitTestMain.h"
#include "../controls/SettledInput.h"

int main(int argc, char** argv)
{
    ::testing::AddGlobalTestEnvironment(new TurnOffAnimations);
    return RunToolkitTests(argc, argv, false);
}
