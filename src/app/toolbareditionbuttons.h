#pragma once

#include <QString>

class OVToolbarWidget;

// The edition's start-up choice of the left toolbar's tutorials and store buttons; the first row
// naming the edition applies, other editions show the tutorials button.
void applyEditionToolbarButtons(OVToolbarWidget *toolbar, const QString &edition);
