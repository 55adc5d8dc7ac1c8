#pragma once

// Registers the main window's pictures and style sheets, which live in this static library.
void initMainWindowResources();
