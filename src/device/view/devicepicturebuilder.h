#pragma once

#include "devicepicturefamily.h"
#include "devicewidgetfactory.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class OVActionCanvasLabel;
class OVDevice;
class OVDeviceDisplayWidget;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QWidget;

// Builds one model family's picture into a device view's main row: its keys (through the view's key
// recipe), panels, pictures and special widgets. One builder file per family group.
class DevicePictureBuilder
{
public:
    DevicePictureBuilder(OVDeviceDisplayWidget *view, const QString &model, QHBoxLayout *mainRow, int direction);

    void build(DevicePictureFamily::Family family);

    // The style of the dark panels behind secondary screens and knobs.
    static const char *panelStyle();
    // Object names of the panels a mode-switching picture shows one at a time.
    static constexpr const char *keyPanelName = "keyPanel";
    static constexpr const char *screensaverAreaName = "screensaverArea";
    static constexpr const char *gifAreaName = "gifArea";

private:
    // Keys (devicepicturebuilder.cpp)
    OVActionCanvasLabel *indexKey(QWidget *parent, int index, int side, const QString &kind = QStringLiteral("Keypad"));
    OVActionCanvasLabel *fixedKey(QWidget *parent, int location, int side, const QString &kind);
    // A rows × columns grid of keys with indices first.. row by row; optional grid gap.
    QGridLayout *keyGrid(QWidget *parent, int rows, int columns, int side, int spacing, int first = 0);
    // The model's own key grid (DevicePictureFamily::keyGrid).
    QGridLayout *modelKeyGrid(QWidget *parent, int side, int spacing);
    // Gives every key of the grid the gap the keys cut their share of a shared picture with.
    static void setGridGap(QGridLayout *grid, int gap);
    // A panel of the panel style holding keys at fixed locations, in a vertical or horizontal box.
    QWidget *secondaryPanel(const QSize &size, const QList<int> &locations, bool vertical);
    QWidget *knobDisc(QWidget *parent);
    // A knob background of side with one knob key at location laid centred in it.
    QWidget *knobCell(int side, int location, int keySide);
    // A fixed control's picture: the resource when present, else our own drawing of it.
    QWidget *controlPicture(const QString &resourcePath, const QSize &size, QWidget *parent);
    // The background layer; the stand-in shows the picture behind its children.
    QWidget *backgroundLayer(const QSize &size, const QString &style, const QString &picture);
    // The screensaver or animated-picture area: its edit button, which opens the upload window through
    // edit, above the upload label of that kind, whose text is filled with the resolution the device
    // takes, and the widget besideLabel makes in the area, when given, left of the label.
    QWidget *uploadArea(const char *labelKind, const QString &labelText, const QSize &resolution,
                        const QString &buttonText, const QString &buttonTip, const QString &buttonStyle,
                        const std::function<void()> &edit,
                        const std::function<QWidget *(QWidget *area)> &besideLabel = {});
    DeviceWidgetFactory::Context context() const;
    void recordDirection();

    // Families of the plain grids (devicepicturegrids.cpp)
    void buildTavrik();
    void buildPlonda();
    void buildTavrikS();
    void buildPestow();
    void buildMorskal1();
    void buildLunkett2();
    void buildPomdrel(int side);
    void buildLuntra();
    void buildVarnisk();
    void buildMoskiv();
    void buildTeskarMini();
    // devicepictureteskar.cpp
    void buildTeskar();
    // devicepicturegorvat.cpp
    void buildGorvat();
    // devicepicturekeyboards.cpp
    void buildSibrowKeyboard();
    void buildVemlostKeyboard();
    // devicepicturemodepanels.cpp
    void buildVizezo();
    void buildDasvin();
    // devicepictureyabbet.cpp
    void buildYabbet();
    // devicepicturezorpin.cpp
    void buildZorpin();
    // devicepicturehosted.cpp
    void buildOrbelkDialpod();
    void buildOrbelkKeyPad();
    void buildHulmet();
    void buildTovrin75();
    void buildVirtualOrvane();
    OVActionCanvasLabel *placeholderKey();

    OVDeviceDisplayWidget *m_view;
    QString m_model;
    DevicePictureFamily::Family m_family = DevicePictureFamily::None;
    QHBoxLayout *m_mainRow;
    // The direction argument to record, for the families that keep it.
    int m_direction;
};
