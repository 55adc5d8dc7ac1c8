#pragma once

class QHBoxLayout;
class QWidget;

// Layout rows that hold their widget in the middle.
namespace CentredLayout {
// A row with the widget between two stretches.
QHBoxLayout *row(QWidget *widget);
}
