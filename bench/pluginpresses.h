#pragma once

// The presses of the main-road benchmarks: a test device presses key 1, whose plugin (the road plugin
// in its bench mode) answers press n with red for odd n and blue for even n; the key's own redraw on
// press shows the previous picture, so the device waits for the picture in the new colour, then
// releases and pauses. The plugin's log gives its side of each press.

#include "mainroad.h"
#include "testdeviceclient.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QJsonObject>

#include <cstdio>

namespace {
// Press n's times, in ms: device keyDown -> plugin keyDown, plugin setImage -> device setImage.
struct PressTimes
{
    std::vector<double> toPlugin;
    std::vector<double> toDevice;
};

// Red 1, blue 2, anything else 0. The device decodes each distinct picture once and answers repeats
// from memory, so that decoding the key's own redraw does not delay the line after it.
class PictureColours
{
public:
    // The colour of a setImage line for key 1; 0 for any other line.
    int colourOf(const QJsonObject &line)
    {
        const QJsonObject payload = line.value("payload").toObject();
        if (line.value("event").toString() != "setImage" || payload.value("actionLocation").toInt() != 1)
            return 0;
        const QString image = payload.value("image").toString();
        const auto known = m_colours.constFind(image);
        if (known != m_colours.cend())
            return *known;
        const QImage picture = MainRoad::keyPicture(line, 1);
        int colour = 0;
        if (!picture.isNull()) {
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            if (centre.red() > 150 && centre.blue() < 100)
                colour = 1;
            else if (centre.blue() > 150 && centre.red() < 100)
                colour = 2;
        }
        m_colours.insert(image, colour);
        return colour;
    }

private:
    QHash<QString, int> m_colours;
};

// Runs the presses on key 1 and pairs them with the plugin's log at logPath, where the plugin's
// keyDown carries context; false with the reason on standard error.
bool runPresses(Device &device, int presses, int pauseMs, const QString &logPath, const QString &context,
                PressTimes &times)
{
    PictureColours colours;
    qint64 arrived = 0;
    std::vector<qint64> sentDown;
    std::vector<qint64> imageArrived;
    for (int i = 1; i <= presses; ++i) {
        const int wanted = i % 2 == 1 ? 1 : 2;
        const auto isPluginPicture = [&colours, wanted](const QJsonObject &line) {
            return colours.colourOf(line) == wanted;
        };
        sentDown.push_back(nowNs());
        device.send({{"event", "keyDown"}, {"key", 1}});
        if (device.next(isPluginPicture, arrived).isEmpty()) {
            std::fprintf(stderr, "press %d: no picture from the plugin\n", i);
            return false;
        }
        imageArrived.push_back(arrived);
        device.send({{"event", "keyUp"}, {"key", 1}});
        device.drain(pauseMs);
    }

    std::vector<qint64> pluginDown;
    std::vector<qint64> pluginSent;
    for (const QJsonObject &line : MainRoad::pluginLog(logPath)) {
        const QJsonObject message = line.value("recv").toObject();
        if (message.value("event").toString() == "keyDown" && message.value("context").toString() == context)
            pluginDown.push_back(line.value("t").toString().toLongLong());
        if (line.value("sent").toString() == "setImage")
            pluginSent.push_back(line.value("t").toString().toLongLong());
    }
    if (pluginDown.size() != size_t(presses) || pluginSent.size() != size_t(presses)) {
        std::fprintf(stderr, "the plugin saw %zu keyDown and sent %zu pictures\n", pluginDown.size(), pluginSent.size());
        return false;
    }
    for (int i = 0; i < presses; ++i) {
        times.toPlugin.push_back(double(pluginDown[size_t(i)] - sentDown[size_t(i)]) / 1e6);
        times.toDevice.push_back(double(imageArrived[size_t(i)] - pluginSent[size_t(i)]) / 1e6);
    }
    return true;
}

void printPressTimes(const PressTimes &times)
{
    std::printf("device keyDown -> plugin keyDown:     p50 %.3f ms  p99 %.3f ms  (target p50 < 0.5 ms, p99 < 2 ms)\n",
                percentile(times.toPlugin, 0.5), percentile(times.toPlugin, 0.99));
    std::printf("plugin setImage -> device setImage:   p50 %.3f ms  p99 %.3f ms  (target p50 < 0.8 ms)\n",
                percentile(times.toDevice, 0.5), percentile(times.toDevice, 0.99));
}
}
