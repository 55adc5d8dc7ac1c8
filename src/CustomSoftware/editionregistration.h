#pragma once

// Hands the catalogue the running edition's support test and identifier. Called once from main
// before anything looks up a device, and by the test fixtures.
void registerEditionWithCatalogue();
