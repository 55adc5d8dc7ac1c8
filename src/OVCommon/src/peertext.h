#pragma once

#include <QString>

// Texts that peers (plugins, pages, test devices, servers) send, made fit for a log line or a box.
namespace PeerText {
constexpr int maxLogLength = 256;
constexpr int maxShownLength = 120;
// The text cut to maxLogLength characters, with the count of those left out.
QString cut(const QString &text, int length = maxLogLength);
// The text as one line (white space runs made one space) of at most length characters, cut with
// "…": a name a page or server gives, before it goes into the program's own sentences.
QString shown(const QString &text, int length = maxShownLength);
// The text cut as cut() does, its line breaks written as \n and \r (a closing one dropped), so that
// it stays one line of the log and cannot start a line that reads as the program's own.
QString oneLine(const QString &text);
}
