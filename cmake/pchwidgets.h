// Precompiled Qt Core, Gui and Widgets headers for targets without networking.
#pragma once

#include <QtCore>
#include <QtGui>
#include <QtWidgets>
