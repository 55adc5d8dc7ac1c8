/*
 * Brings pictures to the size a key needs and finishes them with border, title and corners. Plugin
 * bytes and animation frames meet in finishTemporary() for the device, while temporaryPixmap()
 * makes the canvas version with the preview title. imageSize() works out the size for both, with
 * fixed exceptions for some locations. adjust() is a plain scaling that uses deviceSize(), whose
 * answer is kept in one memo for all keys.
 */
#include "keypicturefit.h"

#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keyface.h"
#include "keyimagecomposer.h"
#include "keypicturedecoration.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "modelidentifiers.h"
#include "pluginremovedimage.h"
#include "utilities.h"

#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <climits>

namespace {
// Stands apart from -2, which means the key itself, and from real item indexes.
constexpr int noTitle = INT_MIN;

// The last model any key asked the device size for, and that size.
struct SizeMemo
{
    QString model;
    // An invalid size to begin with: adjust() returns its picture unscaled when it gets this one.
    QSize size{-1, -1};
};

SizeMemo &deviceSizeMemo()
{
    static SizeMemo memo;
    return memo;
}
}

KeyPictureFit::KeyPictureFit(const QWidget &widget, const KeyData &data, const KeyPlacement &placement,
                             const KeyFace &face, KeyCustomImages &customImages,
                             const KeyPictureDecoration &decoration)
    : m_widget(widget), m_data(data), m_placement(placement), m_face(face), m_customImages(customImages),
      m_decoration(decoration)
{
}

QSize KeyPictureFit::imageSize(bool temporary) const
{
    const QString model = m_placement.model();
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    const int location = m_placement.location();
    // This exception comes before the temporary check, so it holds for both kinds of picture.
    if (origin == 4 && location == DeviceDatasheet::getLocationByCoordinates(model, 3, 0))
        return QSize(140, 140);
    // Only the canvas version gets 80 x 80 at locations 16 to 18. finishTemporary() passes true
    // and takes the size of the last line instead.
    if (!temporary && origin == 5 && location >= 16 && location <= 18)
        return QSize(80, 80);
    return Utilities::getDeviceSize(model, m_placement.controller(), m_widget.size(), m_face.isHostedItem() ? 1 : 0);
}

QSize KeyPictureFit::deviceSize()
{
    // Shared by all keys: a second key of the model gets the first one's size.
    SizeMemo &memo = deviceSizeMemo();
    const QString model = m_placement.model();
    if (model == memo.model)
        return memo.size;
    memo.model = model;
    memo.size = Utilities::getDeviceSize(model, m_placement.controller(), m_widget.size(), m_face.isHostedItem());
    return memo.size;
}

bool KeyPictureFit::isLargeButtonDevice() const
{
    // Names are compared exactly, so an entry that ends in a space matches only a model reported
    // with that space. The set is built once, on first use.
    static const QSet<QString> large{
        "Qeltra-Luntra",  "Wrenfall-OV2",   "OskarvenVindal6",  "Luntra-R",          "Pomdrel",
        "SibrowPro",      "SibrowProUS",    "Wrenfall-X85 PRO", "SibrowProWUS",      "SibrowProEU",
        "PlaskirSibrowPro", "Qeltra-Luntra ", "HalbrennS2",     "PlaskirLuntra",     "OV12LuntraV25",
        "Ruvessa002",     "yentroLuntra",   "ARDULENLuntra",    "KALVETTIDIALV25",   "Ebbrath06A",
        "Qeltra-LuntraE ", "Dramvel-551",   "Qeltra-LuntraE",   "Pulvern16Luntra",   "Pulvern16LuntraV25",
        "Zorbel-TWO",     "Zorbel-TWOV25",  "Trumvel03",        "Trumvel03E",        "Trumvel03R",
        "Trumvel03V25",   "Trumvel03EV25",  "Trumvel03RV25",    ModelIdentifiers::brimwellProKB, "Bemarro61"};
    return large.contains(m_placement.model());
}

QImage KeyPictureFit::adjust(const QImage &picture)
{
    // Large models take the fixed box and do not ask for the device size. The aspect ratio is
    // kept, so a 200 x 100 picture becomes 140 x 70 in it and may be smaller than the box on one
    // side.
    const QSize box = isLargeButtonDevice() ? QSize(140, 140) : deviceSize();
    if (picture.isNull() || !box.isValid() || box.isEmpty())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage KeyPictureFit::hostedGround(const QSize &size)
{
    if (!m_face.isHostedItem())
        return {};
    // The state number may lie outside the list; an empty object then stands in, which leads to no
    // background picture.
    const int state = m_data.action.State;
    const QJsonObject current = state >= 0 && state < m_data.action.States.size()
                                    ? m_data.action.States.at(state).toObject()
                                    : QJsonObject();
    QImage picture;
    // The background name counts only in a state that also has an "Image" entry. Without a
    // picture, the colour and transparency still go into the ground.
    const QString name = current.contains(QLatin1String("Image"))
                             ? current.value(QLatin1String("backGroundImage")).toString()
                             : QString();
    // Read only inside the profiles.
    if (!name.isEmpty())
        picture = KeyPictureFiles::picture(m_customImages.absolutePath(name), {Utilities::getOrvaneProfilePath()});
    return KeyImageComposer::hostedBackground(size, m_data.backgroundColour(-1), picture,
                                              m_data.backgroundTransparency(-1));
}

QImage KeyPictureFit::temporary(const QByteArray &bytes, int item)
{
    return finishTemporary(DecodedPictures::fromData(bytes), item, false);
}

QImage KeyPictureFit::animationFrame(const QImage &image)
{
    const ActionData &action = m_data.action;
    // A knob group or toggle titles its frame with the item on show, or not at all.
    int item = -2;
    if (action.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup")
        || action.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle")) {
        const int index = action.Settings.value("Index").toInt(0);
        // Index 1 with items present titles the frame as item 1; a negative index or an empty item
        // list leaves it without a title.
        item = index >= 0 && !action.Actions.isEmpty() ? index : noTitle;
    }
    return finishTemporary(image, item, true);
}

// The steps build on each other: compose() sets the final size, the border and title are drawn at
// that size, and the corners are cut last so that they also round the border. Only animation
// frames get the hosted ground.
QImage KeyPictureFit::finishTemporary(const QImage &source, int item, bool animationFrame)
{
    KeyImageFrame frame;
    frame.size = imageSize(true);
    if (animationFrame)
        frame.background = hostedGround(frame.size);
    QImage picture = KeyImageComposer::compose(source, frame);
    // noTitle is no item whose settings could be read, so the border falls back to the key's own,
    // as it does for each animation frame.
    m_decoration.hostedBorder(picture, animationFrame || item == noTitle ? -2 : item);
    if (item != noTitle)
        m_decoration.drawDeviceTitle(picture, item);
    m_decoration.roundCorners(picture);
    return picture;
}

QPixmap KeyPictureFit::temporaryPixmap(const QByteArray &bytes)
{
    QPixmap pixmap;
    // Bytes that cannot be decoded give a null pixmap, without title or corners.
    if (!pixmap.loadFromData(bytes))
        return QPixmap();
    const QSize size = imageSize(false);
    // The picture is stretched to fill the key: 200 x 100 becomes 80 x 80 there. Scaling comes
    // before the title, which would otherwise be distorted with it.
    if (pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_decoration.drawPreviewTitle(pixmap);
    m_decoration.roundCorners(pixmap);
    return pixmap;
}

QImage KeyPictureFit::pluginRemovedImage()
{
    // The last argument is 0 even for a hosted key, unlike in imageSize(), which passes 1 for one.
    return PluginRemovedImage::image(Utilities::getDeviceSize(m_placement.model(), m_placement.controller(),
                                                              m_widget.size(), 0));
}
