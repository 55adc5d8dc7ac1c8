// Precompiled Qt Core headers and the most used Gui, Widgets and Network headers. All of Qt Core
// costs less per compile than picking its headers; the rest of Gui, Widgets and Network more than
// it saves.
#pragma once

#include "pchwidgets.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
