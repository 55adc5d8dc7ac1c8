#pragma once

// Shapes of the image cropper, what it hands back, and the part of the cropper under the mouse.
enum class CropperShape {
    Undefined = 0,
    Rect = 1,
    Square = 2,
    FixedRect = 3,
    Ellipse = 4,
    Circle = 5,
    FixedEllipse = 6,
};

enum class OutputShape {
    Rect = 0,
    Ellipse = 1,
};

enum class CursorPosition {
    Outside = 0,
    Inside,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
};
