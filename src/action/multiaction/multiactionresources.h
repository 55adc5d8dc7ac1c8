#pragma once

// Registers the editor's pictures with the resource system; once, however often it is called.
void initMultiActionResources();
