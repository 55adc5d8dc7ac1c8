#pragma once

// Registers the scene panels' pictures with the resource system; once, however often it is called.
void initProfilePanelResources();
