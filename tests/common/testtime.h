#pragma once

// A test's waiting time stretched by ORVANE_TEST_TIME_FACTOR (set for slow builds such as the
// sanitizer run); the time unchanged when the variable is unset or not a number above 1, and for
// no time or no deadline (0, -1).
int testTime(int ms);

// How long the program may take to start (its "ready" log line, its main window, its ports) on a
// loaded two-core machine; stretched as testTime() stretches.
int startupTime();
