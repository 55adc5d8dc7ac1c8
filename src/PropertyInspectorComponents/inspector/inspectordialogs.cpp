#include "inspectordialogs.h"

#include <QColorDialog>
#include <QFileDialog>

std::function<QString(const QString &, const QString &)> InspectorDialogs::chooseFolder =
    [](const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
    };

std::function<QString(const QString &, const QString &, const QString &)> InspectorDialogs::chooseFile =
    [](const QString &title, const QString &start, const QString &filters) {
        return QFileDialog::getOpenFileName(nullptr, title, start, filters);
    };

std::function<QColor(const QColor &, const QString &)> InspectorDialogs::chooseColour =
    [](const QColor &initial, const QString &title) { return QColorDialog::getColor(initial, nullptr, title); };
