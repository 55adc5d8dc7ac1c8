#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class HulmetCardWidget;
class OVActionCanvasLabel;
class OVActionTouchBarWidget;
class OVDevice;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The scene editor of the information-screen model: up to four information cards, or up to two cards
// beside a pair of touch strips, on a black surface a third of the device's size. It stores the scene
// in the device's main profile and composes the screen's whole picture for the device every 40 ms.
// Shares: hulmetshowwidget.cpp (layout and containers), hulmetshowwidgetimage.cpp (the picture),
// hulmetshowwidgetstorage.cpp (the card list).
class HulmetShowWidget : public QWidget
{
    Q_OBJECT
public:
    enum DisplayScheme { TouchBarOnly = 0, SingleCardTouchBar = 1, DoubleCardTouchBar = 2, FourCards = 3 };
    Q_ENUM(DisplayScheme)
    enum InformationCardType { FourGridCard = 0, ImageCard = 1, VerticalDualCard = 2, HorizontalDualCard = 3 };
    Q_ENUM(InformationCardType)
    enum CardBorderStyle { BorderA = 0, BorderB = 1, BorderC = 2, NoBorder = 3 };
    Q_ENUM(CardBorderStyle)
    enum CardBorderWidth { WidthA = 0, WidthB = 1, WidthC = 2 };
    Q_ENUM(CardBorderWidth)

    static constexpr int cardSlots = 4;
    static constexpr double imageScale = 3.0;
    // The frame period while the scene has a container.
    static constexpr int framePeriodMs = 40;

    HulmetShowWidget(OVDevice *device, const QString &modelIdentifier, QWidget *parent);
    ~HulmetShowWidget() override;

    // Writes the serial number into every card label and both strips.
    void setSerialNumber(const QString &serial);
    void setCurrentMainProfileName(const QString &name);
    void setCurrentMainProfilePath(const QString &path);
    QString getCurrentMainProfilePath() const;
    // Loads the scene of the main profile, then the strips' items.
    void updateData();
    // The labels of the active cards in slot order, then the strips' items while the strips are shown.
    QList<OVActionCanvasLabel *> getListLable() const;
    QList<OVActionTouchBarWidget *> touchBarWidgets() const;
    // All nine labels of every card slot, active or not (36).
    QList<OVActionCanvasLabel *> allCardLabelsForSignalConnection() const;

    // Containers (hulmetshowwidget.cpp). Each change lays the surface out and saves the card list.
    bool addCardContainer(InformationCardType type);
    void removeCardContainer(int slot);
    bool addTouchBarContainer();
    void removeTouchBarContainer();
    void clearSceneLayout();
    void setDisplayScheme(DisplayScheme scheme);
    DisplayScheme displayScheme() const;
    static QString schemeTitle(DisplayScheme scheme);
    InformationCardType cardType(int slot) const;
    int cardCount() const;
    int touchBarCount() const;
    void rebuildDisplay();

    // Card look; a slot outside 0..3 is ignored (the card list is saved).
    void setCardOpacity(int slot, int opacity);
    void setCardBorderStyle(int slot, CardBorderStyle style);
    void setCardBorderWidth(int slot, CardBorderWidth width);
    HulmetCardWidget *card(int slot) const;

    // The picture (hulmetshowwidgetimage.cpp): the active cards' pictures in slot order, and the whole
    // screen (1920 x 462): black, the cards, then the first and second strip.
    QList<QImage> getCardImages() const;
    QImage getDeviceImage() const;
    // One frame: composed and handed to the device as one whole-screen record; an emptied scene sends
    // one black frame, then nothing until a container comes back.
    void refreshDeviceFrame();
    // Whether the preview window follows the frames ("Hulmet/showDevicePreview" in the settings).
    static bool previewWanted();

    // The card list in the main profile (hulmetshowwidgetstorage.cpp).
    void saveCardList();
    void loadCardList();

signals:
    void sigDisplaySchemeChanged(HulmetShowWidget::DisplayScheme scheme);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createUi();
    OVDevice *liveDevice() const;
    void giveProfileNames(OVActionCanvasLabel *label) const;
    // The scheme the containers amount to.
    void recomputeScheme();
    // Removes the strips' items and their two entries from the main profile.
    void dropTouchBarContents();
    // Starts the frame timer while the scene has a container.
    void updateFrameTimer();
    void sendFrame(const QImage &picture);
    // What the next frame is made of: the surface's size, each card's picture and each shown strip's.
    QList<qint64> frameSources();
    void showPreview(const QImage &picture);

    QPointer<OVDevice> m_device;
    QString m_modelIdentifier;
    QString m_serialNumber;
    QString m_mainProfileName;
    QString m_mainProfilePath;
    DisplayScheme m_scheme = SingleCardTouchBar;
    int m_cardCount = 0;
    int m_touchBarCount = 0;
    bool m_loading = false;
    QVBoxLayout *m_outerLayout = nullptr;
    QWidget *m_surface = nullptr;
    QLabel *m_hint = nullptr;
    QHBoxLayout *m_surfaceLayout = nullptr;
    QWidget *m_cardArea = nullptr;
    QHBoxLayout *m_cardLayout = nullptr;
    QWidget *m_stripArea = nullptr;
    QVBoxLayout *m_stripLayout = nullptr;
    QList<HulmetCardWidget *> m_cards;
    OVActionTouchBarWidget *m_firstStrip = nullptr;
    OVActionTouchBarWidget *m_secondStrip = nullptr;
    QTimer m_frameTimer;
    QLabel *m_preview = nullptr;
    // A frame with content went to the device since the scene was last empty.
    bool m_sentScene = false;
    // The picture last encoded, its JPEG bytes and what it was made of.
    QImage m_sentPicture;
    QByteArray m_sentPayload;
    QList<qint64> m_sentSources;
};
