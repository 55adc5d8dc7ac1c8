// Precompiled Qt Core headers for targets that use no other Qt module.
#pragma once

#include <QtCore>
