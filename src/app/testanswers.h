#pragma once

// Test builds only: ORVANE_TEST_YES names, separated by "|", the titles of the questions a test
// answers with Yes, for a program running where no window can be reached (offscreen). Each question
// so answered is logged with its text; every other box is shown as usual.
namespace TestAnswers {
void installFromEnvironment();
}
