#pragma once

// What every fuzzer starts with: the tests' temporary HOME, an offscreen application object with the
// program's names, Qt's FFmpeg media back end, addresses opened into nothing and network requests
// sent to a closed local port.
namespace FuzzEnvironment {
// Once, from LLVMFuzzerInitialize.
void start(int *argc, char ***argv);
// Runs what one input left queued (timers due, deferred deletions), so the next starts clean.
void settle();
// Settles, then waits (up to a bound) until the threads the input started have ended: the image
// work of Qt's global pool and the worker threads of routine keys. libFuzzer's leak check runs
// right after the input; a thread starting or ending meanwhile shows its memory as lost.
void quiesce();
}
