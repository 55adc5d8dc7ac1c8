#pragma once

class QPainter;
class QSlider;

// The look both custom sliders share: a rounded grey groove, optional tick dots, a round light handle.
void paintRoundSlider(QPainter &painter, const QSlider &slider, int grooveHeight, int handleRadius, bool ticks);
