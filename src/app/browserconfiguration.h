#pragma once

class QCefConfig;

// Fills the browser engine's process-wide configuration used at start-up.
void fillBrowserConfiguration(QCefConfig &config);
