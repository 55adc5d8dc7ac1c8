#pragma once

// What every fuzzer starts with: the tests' temporary HOME, an offscreen application object with the
// program's names, Qt's FFmpeg media back end, addresses opened into nothing and network requests
// sent to a closed local port.
namespace FuzzEnvironment {
// Once, from LLVMFuzzerInitialize.
void start(int *argc, char ***argv);
// Runs what one input left queued (timers due, deferred deletions), so the next starts clean.
void settle();
}
