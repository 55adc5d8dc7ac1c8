#pragma once

#include <QPixmap>

// The account button's built-in pictures, decoded from the program's Base64 text each time.
namespace UserButtonPictures {

enum class Picture { SignedOut, Hover, SignedIn };
QPixmap picture(Picture which);

} // namespace UserButtonPictures
