// Precompiled Qt Core and Gui headers for targets without widgets.
#pragma once

#include <QtCore>
#include <QtGui>
