#pragma once

#include <QString>

// Putting a file in place of another in one step: whatever fails, the old file stays whole.
namespace FileReplace {

// Moves from over to with rename(2), which replaces an existing file at once; false (and both files
// as they were) when the two lie on different file systems or the move is refused.
bool moveOver(const QString &from, const QString &to);
// Swaps what the two paths name (files or folders) in one step, so neither is ever missing; false,
// with both as they were, when the file system cannot or either is missing.
bool exchange(const QString &a, const QString &b);
// Copies from beside to and then moves the copy over to; false, with to unchanged, when either
// step fails.
bool copyOver(const QString &from, const QString &to);

} // namespace FileReplace
