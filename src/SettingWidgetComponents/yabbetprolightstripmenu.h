#pragma once

#include "settingprompts.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class OVDevice;

// The four light zones of hardware family 8: a zone (or all) and a colour, stored per zone and sent
// as the zone packet; a reset turns every zone black. The row is built and wired but never shown.
class YabbetProLightStripMenu : public QWidget
{
    Q_OBJECT

public:
    YabbetProLightStripMenu(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts, QWidget *parent);
    ~YabbetProLightStripMenu() override;

    void setVisible(bool visible) override;

    struct Impl;
    Impl *impl() const { return m_impl.get(); }

signals:
    // After the zone's colour is stored and its packet built.
    void colorChanged(int zone, const QColor &colour);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Impl> m_impl;
};
