#pragma once

// Registers the screen tools' pictures (and the widgets' images they share) once.
void initScreenToolsResources();
