#pragma once

#include <QString>

#include <functional>

// Web addresses to the system's browser, on a thread of their own; which addresses peers may have
// opened.
namespace WebPageOpener {
// Whether a peer (a plugin, a page) may have the text opened: an http or https address, or one
// without a scheme.
bool isWebAddress(const QString &text);
// Opens the trimmed address; one without a scheme is tried with "https://", then "http://" in
// front. Returns at once; when nothing opens it, notOpened runs on the opening thread.
void open(const QString &address, std::function<void()> notOpened);
}
