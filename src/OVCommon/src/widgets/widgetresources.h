#pragma once

// Registers the pictures the shared widgets use (":/images/..."); safe to call often.
void initWidgetResources();
