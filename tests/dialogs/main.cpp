// Test entry of the dialogs folder: the dialogs need the toolkit (run under Xvfb) and GDI+, and
// a private configuration.
// The toolkit's animations are off: the tests wait for input to be handled, not for a while
// (controls/SettledInput.h). Dialogs too large for the screen scroll, as in the program.
#include "../ToolkitTestMain.h"
#include "../controls/SettledInput.h"
#include "dialogs/common/ScreenFit.h"

namespace {

class FitDialogsAsTheProgramDoes : public ::testing::Environment
{
public:
    void SetUp() override { FitDialogsToTheirScreen(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::AddGlobalTestEnvironment(new TurnOffAnimations);
    ::testing::AddGlobalTestEnvironment(new FitDialogsAsTheProgramDoes);
    return RunToolkitTests(argc, argv, true);
}
