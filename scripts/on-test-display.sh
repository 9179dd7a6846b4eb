#!/bin/sh
# Launcher of the test executables that start the toolkit: points DISPLAY at the X display ctest
# handed to this test (resource "displays", whose ids are display numbers; scripts/run-tests.sh
# starts one Xvfb server for each). Without a resource, as in a hand-run ctest or while ctest lists
# the tests, the DISPLAY the caller set stands.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
    DISPLAY=":${id%%,*}"
    export DISPLAY
fi
exec "$@"
