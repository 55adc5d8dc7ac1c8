#pragma once

// Registers the main window's pictures and style sheets, which live in this library.
void initMainWindowResources();
