// Precompiled Qt Core headers and the most used Gui and Widgets headers, for targets without
// networking.
#pragma once

#include "pchgui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
