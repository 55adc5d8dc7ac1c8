// Precompiled Qt Test headers (with all of Qt Core) and the most used Gui, Widgets and Network
// headers, for the tests.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTcpSocket>
#include <QWidget>
