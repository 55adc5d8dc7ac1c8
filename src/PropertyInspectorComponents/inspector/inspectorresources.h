#pragma once

// Registers the inspector's style sheets once per process.
void initInspectorResources();
