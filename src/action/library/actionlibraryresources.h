#pragma once

// Registers the action library's style sheets and pictures once per process.
void initActionLibraryResources();
