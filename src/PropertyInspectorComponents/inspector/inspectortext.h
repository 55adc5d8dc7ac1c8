#pragma once

#include <QString>

class QLabel;
class QWidget;

// Texts and row captions the panel and its forms share.
namespace InspectorText {
// The translation of key, fallback when there is none.
QString text(const char *key, const char *fallback);
// A style sheet resource; empty when it cannot be read.
QString sheet(const QString &path);
// A row caption: 80 x 24, right aligned, vertically centred (an empty text makes a spacer).
QLabel *caption(const QString &text, QWidget *parent);
}
