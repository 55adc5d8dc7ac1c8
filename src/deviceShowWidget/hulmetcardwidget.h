#pragma once

#include "hulmetshowwidget.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class OVActionCanvasLabel;
class OVDevice;
class QStackedLayout;

// One information card of the scene editor: a square of 140 x 140 holding one, two or four keys in
// one of four arrangements, on a dark ground whose opacity and border the user chooses; and the
// card's picture for the device, kept until a key or the look changes.
class HulmetCardWidget : public QFrame
{
    Q_OBJECT
public:
    static constexpr int side = 140;
    static constexpr int labelCount = 9;

    HulmetCardWidget(OVDevice *device, int slotIndex, QWidget *parent);
    ~HulmetCardWidget() override;

    int slotIndex() const;
    QString cardId() const;
    void setCardId(const QString &id);
    bool isActive() const;
    int opacity() const;
    void setOpacity(int opacity);
    HulmetShowWidget::InformationCardType type() const;
    HulmetShowWidget::CardBorderStyle borderStyle() const;
    void setBorderStyle(HulmetShowWidget::CardBorderStyle style);
    HulmetShowWidget::CardBorderWidth borderWidth() const;
    void setBorderWidth(HulmetShowWidget::CardBorderWidth width);
    void setImageScale(double scale);

    // Selects the type (outside 0..3 ignored) and makes the card active; a free slot gets a new id.
    void setCardType(HulmetShowWidget::InformationCardType type);
    // The labels of the card's type, in their order.
    QList<OVActionCanvasLabel *> typeLabels() const;
    // All nine labels, in label order.
    QList<OVActionCanvasLabel *> labels() const;
    // Frees the slot: inactive and hidden; with resetContent also the labels' actions, the id and the look.
    void resetCard(bool resetContent);
    void updateLabelSizes();
    void applyCardStyle();
    static QString cardBorderColor(int style);
    // The card's picture for the device; null while the card is not active.
    QImage cardImage();

    // The editor's hooks: the delete entry asks for the slot's removal; a change of look saves.
    void setRemoveRequest(std::function<void(int)> request);
    void setChangeCallback(std::function<void()> callback);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void initCardLabel(OVActionCanvasLabel *label, int location, const QString &colour);
    void changed();
    QWidget *page(HulmetShowWidget::InformationCardType type) const;
    quint64 cacheKey() const;

    int m_slotIndex;
    QString m_cardId;
    bool m_active = false;
    int m_opacity = 100;
    HulmetShowWidget::InformationCardType m_type = HulmetShowWidget::FourGridCard;
    HulmetShowWidget::CardBorderStyle m_borderStyle = HulmetShowWidget::NoBorder;
    HulmetShowWidget::CardBorderWidth m_borderWidth = HulmetShowWidget::WidthC;
    QStackedLayout *m_pages = nullptr;
    QList<QWidget *> m_typePages;
    QList<OVActionCanvasLabel *> m_labels;
    double m_imageScale = 3.0;
    QImage m_cachedImage;
    quint64 m_cacheKey = 0;
    bool m_dirty = true;
    std::function<void(int)> m_removeRequest;
    std::function<void()> m_changeCallback;
};
