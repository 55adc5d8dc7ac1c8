#include "modelscontrols.h"

#include "devicewidgetmakers.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "recordingfactory.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace ModelsControls {
using ModelsPage::ControlKind;

namespace {
struct Placed
{
    OVActionCanvasLabel *key;
    int index;
    QRect rect;
    int row = 0;
};

// Rows from the top: a key joins the row whose first key's middle lies within half a key of its own.
QList<Placed> readingOrder(QList<Placed> keys)
{
    std::sort(keys.begin(), keys.end(),
              [](const Placed &a, const Placed &b) { return a.rect.center().y() < b.rect.center().y(); });
    QList<Placed> ordered;
    int rows = 0;
    for (qsizetype start = 0; start < keys.size();) {
        qsizetype end = start + 1;
        const QRect &first = keys.at(start).rect;
        while (end < keys.size()
               && keys.at(end).rect.center().y() - first.center().y()
                      < qMin(first.height(), keys.at(end).rect.height()) / 2)
            ++end;
        QList<Placed> row = keys.mid(start, end - start);
        std::sort(row.begin(), row.end(),
                  [](const Placed &a, const Placed &b) { return a.rect.center().x() < b.rect.center().x(); });
        for (Placed &placed : row)
            placed.row = rows;
        ordered += row;
        ++rows;
        start = end;
    }
    return ordered;
}
}

QList<Control> of(const QString &model)
{
    static const bool registered = [] {
        DeviceWidgetMakers::registerAll();
        return true;
    }();
    Q_UNUSED(registered);
    RecordingFactory factory;
    OVDeviceDisplayWidget view(model, QStringLiteral("SN-CONTROLS"));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.initWidget(model);
    view.resize(1600, 1000);
    view.show();
    QCoreApplication::processEvents();

    QList<Placed> keys;
    QMap<QPair<int, int>, int> keypadSizes;
    const QList<OVActionCanvasLabel *> list = view.getActionCanvasLabelList();
    for (int index = 0; index < list.size(); ++index) {
        OVActionCanvasLabel *key = list.at(index);
        // A key the view hides until it is used (the dial pod's) counts where its holder is shown.
        // The hidden keys of the hosted views stand in no place (location -1).
        const QWidget *holder = key->parentWidget();
        if (key->getLocation() < 0 || !holder || (holder != &view && !holder->isVisibleTo(&view)))
            continue;
        keys.append({key, index, QRect(key->mapTo(&view, QPoint(0, 0)), key->size())});
        if (key->getController() == QLatin1String("Keypad"))
            ++keypadSizes[{key->width(), key->height()}];
    }
    QPair<int, int> gridSize;
    for (auto it = keypadSizes.cbegin(); it != keypadSizes.cend(); ++it) {
        if (it.value() > keypadSizes.value(gridSize))
            gridSize = it.key();
    }

    QList<Control> controls;
    QHash<ControlKind, int> counted;
    for (const Placed &placed : readingOrder(keys)) {
        const QString controller = placed.key->getController();
        ControlKind kind = ControlKind::Key;
        if (controller == QLatin1String("Keypad"))
            kind = QPair(placed.rect.width(), placed.rect.height()) == gridSize ? ControlKind::Key : ControlKind::SmallKey;
        else if (controller == QLatin1String("Information"))
            kind = ControlKind::SmallScreen;
        else if (controller == QLatin1String("Knob"))
            kind = ControlKind::Knob;
        else if (controller == QLatin1String("btn"))
            kind = ControlKind::SceneKey;
        else
            continue;
        const QPoint place = Utilities::getCoordinatesByLocation(model, placed.key->getLocation());
        controls.append({kind, ++counted[kind], placed.row, placed.key->getLocation(), placed.index,
                         QStringLiteral("%1,%2").arg(place.x()).arg(place.y()), placed.rect});
    }
    return controls;
}

const Control *find(const QList<Control> &controls, ControlKind kind, int number)
{
    for (const Control &control : controls) {
        if (control.kind == kind && control.number == number)
            return &control;
    }
    return nullptr;
}
}
