#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// Which picture a device view draws: the model families in the order they are tested.
namespace DevicePictureFamily {
enum Family {
    None = 0,
    Tavrik = 1,
    Teskar,
    Plonda,
    TavrikS,
    Pestow,
    Morskal1,
    Lunkett2,
    Pomdrel,
    Luntra,
    PomDashDrel,
    Yabbet,
    SibrowKeyboard,
    Varnisk,
    Zorpin,
    Moskiv,
    Gorvat,
    Vizezo,
    Dasvin,
    VemlostKeyboard,
    TeskarMini,
    OrbelkDialpod,
    OrbelkKeyPad,
    Hulmet,
    Tovrin75,
    VirtualOrvane,
};

// The family of the model (exact, case-sensitive; the first family in test order wins). The view's
// stored model decides the Teskar family too when it is "TeskarE".
Family of(const QString &model, const QString &storedModel);
// The main key grid the model's view draws, columns by rows; invalid for a view without one
// (keyboards, the dial pod, the scene and card views, the virtual device).
QSize keyGrid(Family family, const QString &model);
QSize keyGrid(const QString &model);
// Luntra models with a third row of keys (the others show scene pictures instead).
bool isThreeRowLuntra(const QString &model);
bool isGorvat(const QString &model);
bool isPlonda(const QString &model);
// The Teskar list, "TeskarE" and every model of hardware family 10, whatever list names it first.
bool isTeskar(const QString &model);
// The models named in the family lists, in no order.
QStringList namedModels();
}
