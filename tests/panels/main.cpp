// Test entry of the property panels folder.
#include "../MapFrameTestMain.h"

int main(int argc, char** argv)
{
    return RunMapFrameTests(argc, argv, "vlt-panel-tests");
}
